/*
 * Drives the managers' registration tables from outside: listeners register for event types,
 * events are handed straight to onEvent(), and its result is compared with the number of
 * deliveries expected. Listeners store the type of what they receive, so a test can tell who was
 * reached as well as how often. The game, input and log managers are singletons shared by the
 * tests, so each test starts the world and shuts it down again around its own listeners. Table
 * limits are tried on a local manager instead, which leaves the shared ones alone.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "EventStep.h"
#include "GameManager.h"
#include "InputManager.h"
#include "LogManager.h"
#include "Object.h"
#include "WorldManager.h"
#include "test_support.h"

namespace {

// Records the events it is given; an optional action runs inside the handler.
class Listener : public vt::Object {
 public:
  int eventHandler(const vt::Event *event) override {
    // Recorded before the action runs, so an event still counts for a listener that unregisters
    // itself while handling it.
    received.push_back(event->getType());
    if (action) action();
    return 1;
  }
  std::vector<std::string> received;
  std::function<void()> action;
};

class ManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { vt::WorldManager::getInstance().startUp(); }
  // Deletes every object, leaving no dangling pointers in the singletons' tables.
  void TearDown() override { vt::WorldManager::getInstance().shutDown(); }
  Listener *make() {
    m_made.push_back(new Listener());
    return m_made.back();
  }
  // Sends one step event without running the game loop. Each listener returns 1, and the tests
  // read the result as the number of handler calls.
  int step() {
    vt::EventStep event(0);
    return vt::GameManager::getInstance().onEvent(&event);
  }

  // As a fixture member it is built before SetUp() runs, so a test that compares the whole message
  // list also covers what is logged during the world's start.
  vt_test::LogCapture m_log;
  std::vector<Listener *> m_made;
};

TEST_F(ManagerTest, ManagersWithoutEventTypesRefuseEveryRegistration) {
  Listener *a = make();
  vt::Manager &log_manager = vt::LogManager::getInstance();
  EXPECT_EQ(log_manager.registerInterest(a, "vt-step"), -1);
  // The game manager does take "vt-step", as the tests below show, so this refusal is about the
  // event type and not about the manager.
  EXPECT_EQ(vt::GameManager::getInstance().registerInterest(a, "vt-keyboard"), -1);
  EXPECT_EQ(m_log.messages(),
            (std::vector<std::string>{
                "Manager(LogManager)::registerInterest(): Event 'vt-step' not valid for this Manager",
                "Manager(GameManager)::registerInterest(): Event 'vt-keyboard' not valid for this Manager"}));
}

TEST_F(ManagerTest, DuplicateRegistrationDeliversTwiceAndOneUnregisterLeavesOne) {
  Listener *a = make();
  ASSERT_EQ(a->registerInterest("vt-step"), 0);
  ASSERT_EQ(a->registerInterest("vt-step"), 0);
  EXPECT_EQ(step(), 2);
  EXPECT_EQ(a->received.size(), 2u);
  // Unregistering takes out one of the two equal entries, so the next step reaches the listener
  // once.
  ASSERT_EQ(a->unregisterInterest("vt-step"), 0);
  EXPECT_EQ(step(), 1);
}

TEST_F(ManagerTest, InactiveObjectsAreSkippedAndNotCounted) {
  Listener *a = make();
  Listener *b = make();
  a->registerInterest("vt-step");
  b->registerInterest("vt-step");
  // Deactivating keeps the registration: after setActive(true) the listener is reached again
  // without registering anew.
  a->setActive(false);
  EXPECT_EQ(step(), 1);
  EXPECT_TRUE(a->received.empty());
  a->setActive(true);
  EXPECT_EQ(step(), 2);
  EXPECT_EQ(a->received.size(), 1u);
}

TEST_F(ManagerTest, ChangesDuringDeliveryApplyFromTheNextEvent) {
  Listener *a = make();
  Listener *b = make();
  Listener *c = make();
  Listener *late = make();
  a->registerInterest("vt-step");
  b->registerInterest("vt-step");
  c->registerInterest("vt-step");
  // a removes itself and c, and adds a newcomer, all during delivery.
  a->action = [&] {
    a->unregisterInterest("vt-step");
    c->unregisterInterest("vt-step");
    late->registerInterest("vt-step");
    a->action = nullptr;
  };
  // c is unregistered before its turn but still gets this event, and late is not reached yet, so
  // a, b and c make 3.
  EXPECT_EQ(step(), 3);
  EXPECT_EQ(c->received.size(), 1u);
  EXPECT_TRUE(late->received.empty());
  // Now the changes show: 3 entries less a and c, plus late, leaves b and late.
  EXPECT_EQ(step(), 2);
  EXPECT_EQ(a->received.size(), 1u);
  EXPECT_EQ(late->received.size(), 1u);
}

TEST_F(ManagerTest, UnregisterErrorsChangeNothing) {
  Listener *a = make();
  Listener *b = make();
  vt::GameManager &game = vt::GameManager::getInstance();
  // Relies on no earlier test having left a "vt-step" registration behind.
  EXPECT_EQ(game.unregisterInterest(a, "vt-step"), -1);  // no row
  game.registerInterest(b, "vt-step");
  EXPECT_EQ(game.unregisterInterest(a, "vt-step"), -1);  // not in the row
  EXPECT_EQ(step(), 1);
  EXPECT_EQ(game.unregisterInterest(b, "vt-step"), 0);
}

TEST_F(ManagerTest, UndefinedAndInvalidEventsAreNeverDelivered) {
  Listener *a = make();
  a->registerInterest("vt-keyboard");
  vt::Event undefined;
  EXPECT_EQ(vt::InputManager::getInstance().onEvent(&undefined), 0);
  vt::Event renamed;
  renamed.setType("vt-keyboard");
  // A plain Event with the right type string is enough: delivery goes by the type, not by the
  // event's class.
  EXPECT_EQ(vt::InputManager::getInstance().onEvent(&renamed), 1);
  EXPECT_EQ(vt::GameManager::getInstance().onEvent(&renamed), 0);
  EXPECT_EQ(a->received, std::vector<std::string>{"vt-keyboard"});
}

// A manager that takes any event type, to fill its table.
class OpenManager : public vt::Manager {
 public:
  // With every type valid, a refused registration must come from the full table.
  bool isValid(std::string) override { return true; }
};

TEST_F(ManagerTest, RowsCloseUpAndTheHundredAndFirstTypeIsRefused) {
  OpenManager manager;
  Listener *a = make();
  // Fills the table with type0 to type99, one row each, so "type100" would need a 101st row.
  for (int i = 0; i < 100; i++) ASSERT_EQ(manager.registerInterest(a, "type" + std::to_string(i)), 0);
  EXPECT_EQ(manager.registerInterest(a, "type100"), -1);
  EXPECT_EQ(manager.registerInterest(a, "type5"), 0);  // an existing row still grows

  // Emptying a row moves the later rows up, keeping their order.
  ASSERT_EQ(manager.unregisterInterest(a, "type0"), 0);
  // a was the only entry of "type0", so its row is gone and there is room for one new type.
  EXPECT_EQ(manager.registerInterest(a, "type100"), 0);
  vt::Event event;
  event.setType("type100");
  EXPECT_EQ(manager.onEvent(&event), 1);
  event.setType("type5");
  // The row of "type5" has moved, and must still be found with both of its entries.
  EXPECT_EQ(manager.onEvent(&event), 2);
  event.setType("type0");
  EXPECT_EQ(manager.onEvent(&event), 0);
}

TEST_F(ManagerTest, StartAndStopWarnAtLevelOneOnly) {
  OpenManager manager;
  EXPECT_FALSE(manager.isStarted());
  EXPECT_EQ(manager.startUp(), 0);
  // Starting twice is no error: the second call also returns 0, and the captured log must stay
  // empty.
  EXPECT_EQ(manager.startUp(), 0);
  EXPECT_TRUE(manager.isStarted());
  manager.shutDown();
  manager.shutDown();
  EXPECT_FALSE(manager.isStarted());
  EXPECT_EQ(manager.getType(), "Manager");
  EXPECT_TRUE(m_log.messages().empty());
}

}  // namespace
