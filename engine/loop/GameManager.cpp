#include "vantor/loop/GameManager.h"

#include <signal.h>

#include <cctype>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "vantor/base/Clock.h"
#include "vantor/base/platform.h"
#include "vantor/core/Config.h"
#include "vantor/core/EventSource.h"
#include "vantor/core/LogManager.h"
#include "vantor/display/DisplayManager.h"
#include "vantor/input/InputManager.h"
#include "vantor/input/InputRecorder.h"
#include "vantor/network/NetworkManager.h"
#include "vantor/pathfind/PathManager.h"
#include "vantor/resources/ResourceManager.h"
#include "vantor/world/EventStep.h"
#include "vantor/world/WorldManager.h"

namespace vt {

namespace {

const char *const STARS = "****************************************************";

// A manager the game manager starts after the log, in this order, and stops
// in the reverse order; named as the log names it.
struct Started {
  Manager &manager;
  const char *name;
  bool wanted;
};

std::vector<Started> startedManagers() {
  return {
      {DisplayManager::getInstance(), "display", true},
      {InputManager::getInstance(), "input", true},
      {NetworkManager::getInstance(), "network", Config::getInstance().getNetworking()},
      {ResourceManager::getInstance(), "resource", true},
      {WorldManager::getInstance(), "world", true},
      {PathManager::getInstance(), "path", true},
  };
}

// What SIGINT and SIGTERM did before catchStopSignals(), put back by shutDown().
const int STOP_SIGNALS[] = {SIGINT, SIGTERM};
struct sigaction g_previous_actions[2];
// What the game asked to be told of a stop signal.
void (*volatile g_on_stop_signal)(int) = nullptr;

void stopOnSignal(int signal_number) {
  GameManager::getInstance().requestStop();
  if (g_on_stop_signal != nullptr) g_on_stop_signal(signal_number);
}

std::string capitalised(const char *name) {
  std::string text(name);
  if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  return text;
}

}  // namespace

GameManager::GameManager() : m_game_over(false), m_stop_requested(false), m_frame_time(0), m_step_count(0) {
  setType("GameManager");
}

GameManager::~GameManager() {}

GameManager &GameManager::getInstance() {
  static GameManager game_manager;
  return game_manager;
}

namespace {

// Objects' interest in these events is registered with this manager.
Manager &raiser() { return GameManager::getInstance(); }
[[maybe_unused]] const bool g_events_declared =
    declareEventSource(STEP_EVENT, raiser);

// The layers below the loop (the log's step numbers, input's end of a replay,
// path searches' time) find it through this registration.
GameLoop &registeredLoop() { return GameManager::getInstance(); }
[[maybe_unused]] const bool g_loop_registered = (setGameLoop(registeredLoop), true);

}  // namespace

bool GameManager::isValid(std::string event_type) { return event_type == STEP_EVENT; }

int GameManager::startUp() {
  LogManager &log = LogManager::getInstance();
  if (isStarted()) {
    log.writeLog("GameManager::startup(): Already started.");
    return 0;
  }
  Config &config = Config::getInstance();
  config.loadConfig("");

  if (log.startUp() != 0) {
    log.writeLog("Error starting log manager!");
    return -1;
  }
  log.writeLog("%s", STARS);
  log.writeLog("** Vantor version %.2f **", VANTOR_VERSION);
  log.writeLog("** Game engine started **");
  log.writeLog("%s", STARS);
  log.writeLog(1, "Log Manager started.");
  config.logConfig();

  m_frame_time = config.getFrameTime();
  log.writeLog(5, "GameManager::startUp(): frame time is %d", m_frame_time);

  for (const Started &started : startedManagers()) {
    if (!started.wanted) continue;
    if (started.manager.startUp() != 0) {
      log.writeLog("Error starting %s manager!", started.name);
      return -1;
    }
    log.writeLog(1, "%s manager started.", capitalised(started.name).c_str());
  }

  DisplayManager &display_manager = DisplayManager::getInstance();
  Box world(Vector(0, 0), static_cast<float>(display_manager.getHorizontal()),
            static_cast<float>(display_manager.getVertical()));
  WorldManager &world_manager = WorldManager::getInstance();
  world_manager.setBoundary(world);
  world_manager.setView(world);
  world_manager.setViewSlack(Vector(1.0f / 3.0f, 1.0f / 3.0f));

  int seed = config.getRandomSeed();
  if (seed == 0) {
    seed = static_cast<int>(time(nullptr));
    srand(static_cast<unsigned int>(seed));
  } else if (seed != -1) {
    srand(static_cast<unsigned int>(seed));
  }
  m_random_seed = seed;
  log.writeLog(10, "GameManager()::startUp(): seed is %d", seed);

  if (!platform::beginTimerPeriod())
    log.writeLog(1, "GameManager()::startUp(): Warning!  timeBeginPeriod() cannot accept 1 msec.");

  m_game_over = false;
  Manager::startUp();
  log.writeLog(5, "GameManager::startUp(): successfully started.");
  return 0;
}

void GameManager::networkPhase(const Clock &clock) {
  NetworkManager &network_manager = NetworkManager::getInstance();
  // Every connection waiting is taken in, up to the limit (at the limit
  // accept() takes one more and closes it, and answers -1).
  if (network_manager.isServer())
    while (network_manager.accept() >= 0) {
    }
  network_manager.sendQueued();

  int deadline = static_cast<int>(static_cast<float>(m_frame_time) * 0.2f * 1000.0f) + clock.split();
  while (network_manager.getNumConnections() > 0) {
    long received_before = network_manager.getMessagesReceived();
    bool delivered = false;
    for (int i = 0; i < network_manager.getNumConnections(); i++)
      if (network_manager.genDataEvents(i) > 0) delivered = true;
    if (!delivered) return;
    // Another round only helps when handlers read: messages left unread
    // would just be announced again.
    bool read = network_manager.getMessagesReceived() != received_before;
    if (read && clock.split() < deadline) continue;
    for (int unread = network_manager.countNewUnreadMessages(); unread > 0; unread--)
      LogManager::getInstance().writeLog("GameManager::run(): Warning! Residual network data.");
    return;
  }
}

void GameManager::run() {
  LogManager &log = LogManager::getInstance();
  Clock clock;
  log.writeLog(1, "GameManager::run(): starting game loop");
  // A game over left from before is cleared; a stop requested (a signal
  // during start-up or loading) is kept and ends the loop after one iteration.
  m_game_over = m_stop_requested.load();
  m_step_count = 0;
  int adjust = 0;
  const int frame_us = m_frame_time * 1000;
  bool networking = Config::getInstance().getNetworking();
  InputRecorder &recorder = InputRecorder::getInstance();
  // Nobody watches a headless run's log line by line, and a replay writes
  // thousands of lines a second: its lines are flushed once a step.
  bool held_before = log.getHoldFlushes();
  if (Config::getInstance().getHeadless() && log.getStepFlushing()) log.setHoldFlushes(true);

  do {
    clock.delta();
    DisplayManager::getInstance().swapBuffers();
    InputManager::getInstance().getInput();
    EventStep step(m_step_count);
    onEvent(&step);
    if (networking) networkPhase(clock);
    WorldManager::getInstance().update();
    WorldManager::getInstance().draw();
    recorder.endStep(m_step_count);
    log.flushHeld();

    // A recorded or replayed run must not depend on how fast the machine is.
    if (recorder.isRecording() || recorder.isReplaying()) {
      PathManager::getInstance().cyclePasses(InputRecorder::PATH_PASSES_PER_STEP);
    } else {
      int budget = static_cast<int>(static_cast<float>(frame_us - clock.split() - adjust) * 0.95f / 1000.0f);
      PathManager::getInstance().cycle(budget);
    }

    int split = clock.split();
    int remaining = frame_us - split - adjust;
    if (remaining > 0) {
      int before = clock.split();
      platform::sleepMilliseconds(remaining / 1000);
      int over = clock.split() - before - remaining;
      adjust = over >= 0 ? over : 0;
    } else if (adjust != 0 || m_frame_time <= 0 || m_step_count <= 0) {
      adjust = 0;
    } else {
      log.writeLog("GameManager::run(): Can't keep up! frame_time %d ms, split %d ms", m_frame_time, split / 1000);
    }
    if (remaining <= 0) platform::yieldToHost();
    m_step_count++;
  } while (!m_game_over);
  recorder.finish(m_step_count - 1);
  log.setHoldFlushes(held_before);

  log.writeLog(1, "GameManager::run(): end of game loop");
}

void GameManager::shutDown() {
  LogManager &log = LogManager::getInstance();
  m_game_over = true;
  if (!platform::endTimerPeriod())
    log.writeLog(1, "GameManager()::shutDown(): Warning! timeEndPeriod() cannot accept 1 msec.");

  // In the reverse order of starting: later managers may use earlier ones.
  std::vector<Started> managers = startedManagers();
  for (auto started = managers.rbegin(); started != managers.rend(); ++started) {
    if (!started->wanted) continue;
    started->manager.shutDown();
    log.writeLog(1, "%s manager stopped", capitalised(started->name).c_str());
  }

  log.writeLog("%s", STARS);
  log.writeLog("** Game engine stopped **");
  log.shutDown();
  Manager::shutDown();

  if (m_catching_signals) {
    for (int i = 0; i < 2; i++) sigaction(STOP_SIGNALS[i], &g_previous_actions[i], nullptr);
    m_catching_signals = false;
    g_on_stop_signal = nullptr;
  }
  m_stop_requested = false;
}

int GameManager::catchStopSignals(void (*on_signal)(int)) {
  g_on_stop_signal = on_signal;
  if (m_catching_signals) return 0;
  struct sigaction action;
  action.sa_handler = stopOnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int i = 0; i < 2; i++) {
    if (sigaction(STOP_SIGNALS[i], &action, &g_previous_actions[i]) != 0) {
      for (int j = 0; j < i; j++) sigaction(STOP_SIGNALS[j], &g_previous_actions[j], nullptr);
      LogManager::getInstance().writeLog("GameManager::catchStopSignals(): Error! The signal handlers could not be set.");
      return -1;
    }
  }
  m_catching_signals = true;
  // A stop sent while these signals were blocked (the program inherited them
  // blocked, or they came before the handlers) is delivered now, to the handler.
  sigset_t stops;
  sigemptyset(&stops);
  for (int signal_number : STOP_SIGNALS) sigaddset(&stops, signal_number);
  sigprocmask(SIG_UNBLOCK, &stops, nullptr);
  return 0;
}

void GameManager::setGameOver(bool game_over) { m_game_over = game_over; }
void GameManager::requestStop() {
  m_stop_requested = true;
  m_game_over = true;
}
bool GameManager::getStopRequested() const { return m_stop_requested; }
bool GameManager::getGameOver() const { return m_game_over; }
int GameManager::getFrameTime() const { return m_frame_time; }
int GameManager::getStepCount() const { return m_step_count; }
int GameManager::getRandomSeed() const { return m_random_seed; }

}  // namespace vt
