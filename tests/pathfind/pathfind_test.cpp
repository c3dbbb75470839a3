#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "Config.h"
#include "EventPath.h"
#include "GameManager.h"
#include "Object.h"
#include "PathFind.h"
#include "PathManager.h"
#include "WorldManager.h"
#include "geometry.h"
#include "test_support.h"

namespace vt {
void PrintTo(const Vector &v, std::ostream *out) { *out << "(" << v.getX() << ", " << v.getY() << ")"; }
}  // namespace vt

namespace {

using vt::Vector;

std::vector<Vector> nodesOf(const vt::Path &path) { return path.getNodes(); }

// An object standing still at a cell; optionally wider than one cell.
vt::Object *place(int x, int y, vt::Solidness solidness = vt::HARD, float size = 1.0f) {
  vt::Object *object = new vt::Object();
  object->setSolidness(solidness);
  if (size != 1.0f) object->setBox(vt::Box(Vector(-size / 2, -size / 2), size - 0.01f, size - 0.01f));
  object->setPosition(Vector(static_cast<float>(x), static_cast<float>(y)));
  return object;
}

// Steps a job until it ends; returns its last status.
int runToEnd(vt::PathFind &job) {
  int status = vt::PathFind::SEARCHING;
  for (int steps = 0; steps < 100000 && status == vt::PathFind::SEARCHING; steps++) status = job.cycleOnce();
  return status;
}

class PathFindTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_log = new vt_test::LogCapture();
    world().startUp();
    world().setBoundary(vt::Box(Vector(0, 0), 80, 24));
    world().setView(vt::Box(Vector(0, 0), 80, 24));
  }
  void TearDown() override {
    world().shutDown();
    delete m_log;
  }
  static vt::WorldManager &world() { return vt::WorldManager::getInstance(); }
  static vt::PathManager &paths() { return vt::PathManager::getInstance(); }

  vt_test::LogCapture *m_log = nullptr;
};

TEST_F(PathFindTest, StartAtTheGoalArrivesOnTheFirstStep) {
  vt::Object *mover = place(3, 3);
  vt::PathFind job(mover, 3, 3, 3, 3);
  EXPECT_TRUE(job.getPath().getNodes().empty());
  EXPECT_EQ(job.cycleOnce(), vt::PathFind::ARRIVED);
  EXPECT_EQ(nodesOf(job.getPath()), std::vector<Vector>{Vector(3, 3)});
  EXPECT_EQ(job.getPath().getIndex(), 0);
  EXPECT_EQ(job.cycleOnce(), vt::PathFind::ARRIVED);
}

TEST_F(PathFindTest, OpenWorldPathRunsAlongTheDiagonal) {
  vt::Object *mover = place(0, 0);
  vt::PathFind job(mover, 0, 0, 3, 3);
  EXPECT_EQ(job.cycleOnce(), vt::PathFind::SEARCHING);
  EXPECT_EQ(runToEnd(job), vt::PathFind::ARRIVED);
  EXPECT_EQ(nodesOf(job.getPath()), (std::vector<Vector>{Vector(0, 0), Vector(1, 1), Vector(2, 2), Vector(3, 3)}));
}

// Among equally promising nodes the one found last is expanded first, and a
// route as cheap as the known one replaces it: both shape these paths.
TEST_F(PathFindTest, TiesFavourTheNodeFoundLast) {
  struct Case {
    int from_x, from_y, to_x, to_y;
    std::vector<Vector> path;
  };
  const Case cases[] = {
      {0, 0, 4, 2, {Vector(0, 0), Vector(1, 0), Vector(2, 1), Vector(3, 2), Vector(4, 2)}},
      {0, 0, 6, 2, {Vector(0, 0), Vector(1, 0), Vector(2, 0), Vector(3, 0), Vector(4, 1), Vector(5, 2), Vector(6, 2)}},
      {3, 0, 2, 5, {Vector(3, 0), Vector(3, 1), Vector(3, 2), Vector(3, 3), Vector(3, 4), Vector(2, 5)}},
  };
  for (const Case &c : cases) {
    vt::Object *mover = place(c.from_x, c.from_y);
    vt::PathFind job(mover, c.from_x, c.from_y, c.to_x, c.to_y);
    ASSERT_EQ(runToEnd(job), vt::PathFind::ARRIVED);
    EXPECT_EQ(nodesOf(job.getPath()), c.path);
    world().markForDelete(mover);
    world().update();
  }
}

TEST_F(PathFindTest, DiagonalStepNeedsOneFreeCellBesideTheCorner) {
  struct Case {
    std::vector<std::pair<int, int>> walls;
    bool cuts_corner;
  };
  const Case cases[] = {
      {{}, true},
      {{{6, 5}}, true},
      {{{5, 6}}, true},
      {{{6, 5}, {5, 6}}, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << c.walls.size() << " walls, first at "
                                    << (c.walls.empty() ? 0 : c.walls[0].first));
    std::vector<vt::Object *> walls;
    for (auto cell : c.walls) walls.push_back(place(cell.first, cell.second));
    vt::Object *mover = place(5, 5);
    vt::PathFind job(mover, 5, 5, 6, 6);
    ASSERT_EQ(runToEnd(job), vt::PathFind::ARRIVED);
    std::vector<Vector> nodes = nodesOf(job.getPath());
    EXPECT_EQ(nodes.back(), Vector(6, 6));
    if (c.cuts_corner) {
      EXPECT_EQ(nodes, (std::vector<Vector>{Vector(5, 5), Vector(6, 6)}));
    } else {
      EXPECT_EQ(nodes.size(), 4u);
      // Every diagonal step of the detour has a free cell beside its corner.
      for (std::size_t i = 1; i < nodes.size(); i++) {
        Vector from = nodes[i - 1], to = nodes[i];
        EXPECT_FALSE(from == Vector(5, 5) && to == Vector(6, 6));
      }
    }
    world().markForDelete(mover);
    for (vt::Object *wall : walls) world().markForDelete(wall);
    world().update();
  }
}

TEST_F(PathFindTest, HardObjectHoldingTheGoalDoesNotBlockIt) {
  // A 3 x 3 block centred on the goal, and a wall elsewhere on the row.
  place(10, 4, vt::HARD, 3.0f);
  place(5, 4);
  vt::Object *mover = place(2, 4);
  vt::PathFind job(mover, 2, 4, 10, 4);
  ASSERT_EQ(runToEnd(job), vt::PathFind::ARRIVED);
  std::vector<Vector> nodes = nodesOf(job.getPath());
  EXPECT_EQ(nodes.back(), Vector(10, 4));
  // The plain wall is passed by; the block's cells are open to the search
  // (every neighbour of the goal is one of them).
  EXPECT_EQ(std::find(nodes.begin(), nodes.end(), Vector(5, 4)), nodes.end());
  ASSERT_GE(nodes.size(), 2u);
  Vector before_goal = nodes[nodes.size() - 2];
  EXPECT_TRUE(before_goal.getX() >= 9 && before_goal.getX() <= 11 && before_goal.getY() >= 3 &&
              before_goal.getY() <= 5);
}

TEST_F(PathFindTest, SoftAndSpectralObjectsDoNotBlock) {
  place(1, 0, vt::SOFT);
  place(2, 0, vt::SPECTRAL);
  vt::Object *mover = place(0, 0);
  vt::PathFind job(mover, 0, 0, 3, 0);
  ASSERT_EQ(runToEnd(job), vt::PathFind::ARRIVED);
  EXPECT_EQ(nodesOf(job.getPath()), (std::vector<Vector>{Vector(0, 0), Vector(1, 0), Vector(2, 0), Vector(3, 0)}));
}

TEST_F(PathFindTest, TargetIsReachedAsSoonAsTheBoxesTouch) {
  // The target's box spans columns 5 to 7 around its position 6.
  vt::Object *target = place(6, 0, vt::HARD, 3.0f);
  vt::Object *mover = place(0, 0);
  vt::PathFind job(mover, 0, 0, 6, 0, target);
  ASSERT_EQ(runToEnd(job), vt::PathFind::ARRIVED);
  std::vector<Vector> nodes = nodesOf(job.getPath());
  EXPECT_EQ(nodes.front(), Vector(0, 0));
  EXPECT_EQ(nodes.back(), Vector(5, 0));
  EXPECT_EQ(nodes.size(), 6u);
  EXPECT_EQ(job.cycleOnce(), vt::PathFind::ARRIVED);
  EXPECT_EQ(nodesOf(job.getPath()).back(), Vector(5, 0)) << "the goal stays where it was reached";
}

TEST_F(PathFindTest, EnclosedGoalExhaustsTheSearch) {
  world().setBoundary(vt::Box(Vector(0, 0), 8, 5));
  for (int x = 4; x <= 6; x++)
    for (int y = 0; y <= 2; y++)
      if (x != 5 || y != 1) place(x, y);
  vt::Object *mover = place(0, 4);
  vt::PathFind job(mover, 0, 4, 5, 1);
  EXPECT_EQ(runToEnd(job), vt::PathFind::EXHAUSTED);
  EXPECT_TRUE(job.getPath().getNodes().empty());
  EXPECT_TRUE(m_log->messages().empty());
}

TEST_F(PathFindTest, BlockedCellsAreAskedAgainOnceSomethingHasMoved) {
  // A wall across the world at column 5; the search beside it has found
  // (5, 1) blocked before that piece of the wall moves away.
  std::vector<vt::Object *> wall;
  for (int y = 0; y < 24; y++) wall.push_back(place(5, y));
  vt::Object *mover = place(4, 0);
  vt::PathFind job(mover, 4, 0, 7, 0);
  ASSERT_EQ(job.cycleOnce(), vt::PathFind::SEARCHING);
  wall[1]->setPosition(Vector(70, 20));
  ASSERT_EQ(runToEnd(job), vt::PathFind::ARRIVED);
  std::vector<Vector> nodes = nodesOf(job.getPath());
  EXPECT_NE(std::find(nodes.begin(), nodes.end(), Vector(5, 1)), nodes.end()) << "through the gap";
}

TEST_F(PathFindTest, JobOutsideTheWorldEndsAtOnce) {
  vt::Object *mover = place(0, 0);
  const int corners[][4] = {{0, 0, 80, 0}, {0, 0, 0, 24}, {-1, 0, 3, 3}, {0, 0, 3, -1}};
  for (const auto &c : corners) {
    vt::PathFind job(mover, c[0], c[1], c[2], c[3]);
    EXPECT_EQ(job.cycleOnce(), vt::PathFind::EXHAUSTED);
    EXPECT_TRUE(job.getPath().getNodes().empty());
  }
  std::vector<std::string> messages = m_log->messages();
  ASSERT_EQ(messages.size(), 8u);
  EXPECT_EQ(messages[0],
            "PathFind::PathFind(): Error! Start (0,0) or goal (80,0) outside the world (80 x 24) or no object.");
  EXPECT_EQ(messages[1], "PathFind::cycleOnce(): node graph not allocated.  Cannot find path.");
}

// A job that only counts its steps and takes a little time for each.
class SlowJob : public vt::PathFind {
 public:
  explicit SlowJob(vt::Object *object) : PathFind(object, 0, 0, 0, 0) {}
  int cycleOnce() override {
    steps++;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
    return SEARCHING;
  }
  int steps = 0;
};

TEST_F(PathFindTest, CycleWithoutJobsReturnsAtOnce) {
  auto before = std::chrono::steady_clock::now();
  paths().cycle(5000);
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count();
  EXPECT_LT(seconds, 2.0);
  EXPECT_TRUE(m_log->messages().empty());
}

TEST_F(PathFindTest, ManagerStepsJobsInTurnAndReportsToTheirObjects) {
  vt::Object *near_mover = place(0, 0);
  vt::Object *far_mover = place(0, 10);
  near_mover->setSpeed(1);
  ASSERT_EQ(paths().findPath(near_mover, Vector(1, 0)), 0);
  ASSERT_EQ(paths().findPath(far_mover, Vector(40, 10)), 0);
  vt::PathFind *far_job = far_mover->getPathFind();
  ASSERT_NE(far_job, nullptr);
  EXPECT_EQ(paths().getJobCount(), 2);

  // The near search ends in its second step; the object's own handling takes
  // its path and drops the job, which the far search moves up to replace.
  paths().cycle(1000);
  EXPECT_EQ(near_mover->getPathFind(), nullptr);
  EXPECT_TRUE(near_mover->getFollowPath());
  EXPECT_EQ(nodesOf(near_mover->getPath()), (std::vector<Vector>{Vector(0, 0), Vector(1, 0)}));
  EXPECT_EQ(far_mover->getPathFind(), nullptr);
  EXPECT_EQ(far_mover->getPath().getNodeCount(), 41);
  EXPECT_EQ(paths().getJobCount(), 0);

  EXPECT_EQ(paths().removeJob(nullptr), -1);
  EXPECT_EQ(paths().removeJob(far_job), -1);
}

// An object that does not pass path events on to Object::eventHandler().
class DeafMover : public vt::Object {
 public:
  int heard = 0;
  int eventHandler(const vt::Event *event) override {
    if (event->getType() == vt::PATH_EVENT) heard++;
    return 1;
  }
};

TEST_F(PathFindTest, AnEndedSearchIsTheManagersToDropEvenWhenItsObjectIgnoresIt) {
  auto *deaf = new DeafMover;
  deaf->setPosition(Vector(0, 0));
  ASSERT_EQ(paths().findPath(deaf, Vector(1, 0)), 0);
  paths().cyclePasses(10);
  EXPECT_EQ(deaf->heard, 1) << "told once, not at every later pass";
  EXPECT_EQ(deaf->getPathFind(), nullptr);
  EXPECT_EQ(paths().getJobCount(), 0);
}

TEST_F(PathFindTest, ANewSearchReplacesThePendingOneAndDyingObjectsDropTheirs) {
  vt::Object *mover = place(0, 0);
  ASSERT_EQ(paths().findPath(mover, Vector(30, 3)), 0);
  vt::PathFind *first = mover->getPathFind();
  ASSERT_EQ(paths().findPath(mover, Vector(20, 3)), 0);
  EXPECT_NE(mover->getPathFind(), first);
  EXPECT_EQ(paths().getJobCount(), 1);
  EXPECT_EQ(paths().addJob(mover->getPathFind()), -1) << "registered once only";

  // A search ended by hand goes from the manager and from its object at once:
  // the object, deleted later, has nothing left to delete.
  paths().deleteJob(mover->getPathFind());
  EXPECT_EQ(mover->getPathFind(), nullptr);
  EXPECT_EQ(paths().getJobCount(), 0);
  paths().deleteJob(nullptr);

  ASSERT_EQ(paths().findPath(mover, Vector(20, 3)), 0);
  world().markForDelete(mover);
  world().update();
  EXPECT_EQ(paths().getJobCount(), 0);
  EXPECT_TRUE(m_log->messages().empty());
}

TEST_F(PathFindTest, FindPathRefusesWhatCannotBeSearched) {
  vt::Object *mover = place(0, 0);
  EXPECT_EQ(paths().findPath(mover, Vector(80, 3)), -1);
  EXPECT_EQ(paths().findPath(nullptr, Vector(3, 3)), -1);
  EXPECT_EQ(paths().findPath(mover, static_cast<vt::Object *>(nullptr)), -1);
  EXPECT_EQ(paths().getJobCount(), 0);
  EXPECT_EQ(mover->getPathFind(), nullptr);
  EXPECT_EQ(m_log->messages(),
            (std::vector<std::string>{
                "PathManager::findPath(): Error! From (0,0) to (80,3) is not inside the world (80 x 24).",
                "PathManager::findPath(): Error! No object given.",
                "PathManager::findPath(): Error! No target given."}));
}

// A wall across most of the world's height with the way round at its foot.
std::vector<vt::Object *> buildWall(int column, int from_row, int to_row) {
  std::vector<vt::Object *> wall;
  for (int y = from_row; y <= to_row; y++) wall.push_back(place(column, y));
  return wall;
}

// Movers that can follow a path past a wall's end: the search may cut the
// corner of a wall cell, which a HARD mover only passes by sliding along it.
struct Mover {
  vt::Solidness solidness;
  bool avoid_collisions;
  float speed;
};
const Mover MOVERS[] = {{vt::SOFT, false, 0.5f}, {vt::HARD, true, 0.5f}, {vt::HARD, true, 1.0f}};

std::ostream &operator<<(std::ostream &out, const Mover &m) {
  return out << "solidness " << m.solidness << (m.avoid_collisions ? " avoiding" : "") << " speed " << m.speed;
}

TEST_F(PathFindTest, ObjectGivenASearchWalksRoundAWallToItsGoal) {
  for (const Mover &m : MOVERS) {
    SCOPED_TRACE(testing::Message() << m);
    buildWall(10, 0, 15);
    vt::Object *mover = place(5, 5, m.solidness);
    mover->setAvoidCollisions(m.avoid_collisions);
    mover->setSpeed(m.speed);
    ASSERT_EQ(paths().findPath(mover, Vector(15, 5)), 0);

    int frame = 0;
    float lowest = 0;
    for (; frame < 400 && mover->getPosition() != Vector(15, 5); frame++) {
      world().update();
      paths().cycle(5);
      lowest = std::max(lowest, mover->getPosition().getY());
    }
    EXPECT_EQ(mover->getPosition(), Vector(15, 5)) << "after " << frame << " frames";
    EXPECT_GE(lowest, 16.0f) << "the way round is below the wall";
    EXPECT_GT(static_cast<float>(frame), 25 / m.speed) << "it walked at its own speed";
    EXPECT_FALSE(mover->getFollowPath());
    EXPECT_EQ(paths().getJobCount(), 0);
    world().markForDelete(world().getAllObjects(true));
    world().update();
  }
  EXPECT_TRUE(m_log->messages().empty());
}

TEST_F(PathFindTest, ObjectSentTowardATargetStopsWhereItTouchesIt) {
  buildWall(10, 0, 15);
  // Something to walk up to: it does not block, and its box spans three cells.
  vt::Object *target = place(15, 5, vt::SOFT, 3.0f);
  vt::Object *mover = place(5, 5);
  mover->setAvoidCollisions(true);
  mover->setSpeed(1);
  ASSERT_EQ(paths().findPath(mover, target), 0);
  for (int frame = 0; frame < 300 && (mover->getPathFind() != nullptr || mover->getFollowPath()); frame++) {
    world().update();
    paths().cycle(5);
  }
  EXPECT_TRUE(vt::boxIntersectsBox(vt::getWorldBox(mover), vt::getWorldBox(target)));
  // It stops at the first cell that touches, short of the target's own.
  EXPECT_NE(mover->getPosition(), target->getPosition());
  EXPECT_FALSE(mover->getFollowPath());
}

// Follows a given path and keeps the status of every path event it hears.
class Follower : public vt::Object {
 public:
  Follower(std::vector<Vector> nodes, float speed, float box) {
    if (box != 1.0f) setBox(vt::Box(Vector(-box / 2, -box / 2), box, box));
    setPosition(nodes.front());
    setSpeed(speed);
    vt::Path path;
    for (Vector node : nodes) path.addNode(node);
    setPath(path);
    setFollowPath(true);
  }
  int eventHandler(const vt::Event *event) override {
    if (event->getType() == vt::PATH_EVENT) {
      auto *path_event = static_cast<const vt::EventPath *>(event);
      statuses.push_back(path_event->getStatus());
      given_up_at = path_event->getPath().getCurrentNode();
    }
    return vt::Object::eventHandler(event);
  }
  std::vector<int> statuses;
  Vector given_up_at;
};

// A diagonal step of 0.5 ends 0.41 short of the node, beyond the snap radius
// of 0.375: the full step that followed went past the node into the wall
// below it, was refused, and the follower stood there for good, still
// "following". Now that step ends on the node.
TEST_F(PathFindTest, FollowerTurningBesideAWallReachesTheEnd) {
  const float speeds[] = {0.5f, 0.7f, 0.9f, 1.0f};
  const float boxes[] = {0.9f, 0.99f};
  for (float speed : speeds)
    for (float box : boxes) {
      SCOPED_TRACE(testing::Message() << "speed " << speed << " box " << box);
      vt::Object *wall = place(6, 7);
      Follower *follower = new Follower({Vector(5, 5), Vector(6, 6), Vector(7, 6), Vector(8, 6)}, speed, box);
      for (int frame = 0; frame < 40 && follower->getFollowPath(); frame++) world().update();
      EXPECT_EQ(follower->getPosition(), Vector(8, 6));
      EXPECT_FALSE(follower->getFollowPath());
      EXPECT_TRUE(follower->statuses.empty());
      world().markForDelete(follower);
      world().markForDelete(wall);
      world().update();
    }
}

// Something that comes to stand on the path blocks a HARD follower for good:
// it gives the path up and hears it as from a failed search. One whose speed
// is 0 is paused by its game and waits.
TEST_F(PathFindTest, BlockedFollowerGivesUpWithThePathsFailureEvent) {
  std::vector<Vector> row;
  for (int x = 5; x <= 10; x++) row.push_back(Vector(static_cast<float>(x), 5));
  Follower *follower = new Follower(row, 0.5f, 1.0f);
  Follower *paused = new Follower({Vector(5, 9), Vector(6, 9)}, 0, 1.0f);
  place(8, 5);
  int frames = 0;
  for (; frames < 200 && follower->getFollowPath(); frames++) world().update();
  EXPECT_FALSE(follower->getFollowPath());
  EXPECT_EQ(follower->statuses, std::vector<int>{0});
  EXPECT_EQ(follower->given_up_at, Vector(8, 5));
  EXPECT_EQ(follower->getPosition(), Vector(7, 5));
  EXPECT_EQ(follower->getDirection(), Vector(0, 0));
  EXPECT_LE(frames, 4 + vt::PATH_STALL_STEPS + 1);
  for (int frame = 0; frame < 10; frame++) world().update();
  EXPECT_EQ(follower->getPosition(), Vector(7, 5)) << "it stopped";

  EXPECT_TRUE(paused->getFollowPath());
  EXPECT_TRUE(paused->statuses.empty());
  EXPECT_TRUE(m_log->messages().empty());
}

// Searches aimed at an object deleted half-way forget it and go on to the
// cell where it stood: before, they read its box after the delete.
TEST_F(PathFindTest, SearchesAimedAtADeletedTargetGoOnToItsCell) {
  buildWall(10, 0, 15);
  vt::Object *target = place(15, 5, vt::SOFT);
  vt::Object *movers[] = {place(5, 5), place(5, 7)};
  for (vt::Object *mover : movers) {
    mover->setSpeed(1);
    ASSERT_EQ(paths().findPath(mover, target), 0);
    ASSERT_EQ(mover->getPathFind()->cycleOnce(), vt::PathFind::SEARCHING);
  }
  world().markForDelete(target);
  world().update();
  for (vt::Object *mover : movers) EXPECT_EQ(mover->getPathFind()->getTarget(), nullptr);

  paths().cycle(1000);
  for (vt::Object *mover : movers) {
    EXPECT_EQ(mover->getPathFind(), nullptr);
    ASSERT_TRUE(mover->getFollowPath());
    EXPECT_EQ(nodesOf(mover->getPath()).back(), Vector(15, 5));
  }
  EXPECT_TRUE(m_log->messages().empty());
}

class PathBudgetTest : public ::testing::Test {
 protected:
  void TearDown() override {
    unsetenv("VANTOR_CONFIG");
    unsetenv("VANTOR_LOG");
  }
};

// A tenth of the frame time, and never nothing: with frame_time 0 (no
// sleeping) the time left in a frame is 0 or less, and searches used to get
// no step at all.
TEST_F(PathBudgetTest, CycleGetsAtLeastATenthOfTheFrameTimeAndNeverNothing) {
  struct Case {
    int frame_time;
    int minimum;
    int time_left;
  };
  const Case cases[] = {{33, 3, 1}, {0, 1, 0}, {0, 1, -5}};
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << "frame_time " << c.frame_time << ", time left " << c.time_left);
    std::string dir = vt_test::makeTempDir();
    vt_test::writeFile(dir + "/vt-config.txt", "frame_time:" + std::to_string(c.frame_time) + ",headless:true,\n");
    setenv("VANTOR_CONFIG", (dir + "/vt-config.txt").c_str(), 1);
    setenv("VANTOR_LOG", (dir + "/vantor.log").c_str(), 1);
    vt::Config::getInstance().reset();
    vt::GameManager &game = vt::GameManager::getInstance();
    vt::PathManager &paths = vt::PathManager::getInstance();
    ASSERT_EQ(game.startUp(), 0);
    EXPECT_EQ(paths.getMinimumCycleTime(), c.minimum);

    vt::Object *holder = new vt::Object();
    SlowJob *job = new SlowJob(holder);
    ASSERT_EQ(paths.addJob(job), 0);
    EXPECT_EQ(holder->getPathFind(), job);

    auto before = std::chrono::steady_clock::now();
    paths.cycle(c.time_left);
    double milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - before).count();
    // The budget is counted in whole milliseconds of the wall clock. Only lower
    // bounds are asserted: a loaded machine may stretch any single step.
    EXPECT_GE(milliseconds, c.minimum - 1.0);
    EXPECT_GE(job->steps, 1);
    game.shutDown();
  }
}

}  // namespace
