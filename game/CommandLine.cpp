#include "CommandLine.h"

#include "Config.h"
#include "InputRecorder.h"

const char *const CommandLine::USAGE =
    "usage: vantor [--terminal] [--replay FILE [--headless]] [--record FILE] | vantor --pieces";

int CommandLine::parse(int argc, const char *const *argv, std::string &error) {
  for (int i = 1; i < argc; i++) {
    std::string argument = argv[i];
    if (argument == "--record" || argument == "--replay") {
      if (i + 1 >= argc || std::string(argv[i + 1]).empty()) {
        error = argument + " needs a file name";
        return -1;
      }
      (argument == "--record" ? m_record_file : m_replay_file) = argv[++i];
    } else if (argument == "--headless") {
      m_headless = true;
    } else if (argument == "--pieces") {
      m_print_pieces = true;
    } else if (argument == "--terminal") {
      m_terminal = true;
    } else {
      // A mistyped option must not start a game nobody asked for.
      error = (argument.size() > 1 && argument[0] == '-' ? "unknown option '" : "unexpected argument '") + argument +
              "'";
      return -1;
    }
  }
  if (m_print_pieces && argc != 2) {
    error = "--pieces takes no other option";
    return -1;
  }
  if (!m_record_file.empty() && m_record_file == m_replay_file) {
    error = "--record would overwrite the recording being replayed";
    return -1;
  }
  if (m_headless && m_terminal) {
    error = "--headless and --terminal exclude each other";
    return -1;
  }
  // Without a window and without a recording nothing could ever happen.
  if (m_headless && m_replay_file.empty()) {
    error = "--headless works only with --replay";
    return -1;
  }
  return 0;
}

int CommandLine::apply(std::string &error) const {
  vt::InputRecorder &recorder = vt::InputRecorder::getInstance();
  if (!m_replay_file.empty() && recorder.startReplay(m_replay_file, error) != 0) return -1;
  // As fast as the machine goes: a frame time of 0 never sleeps.
  if (m_headless) vt::Config::getInstance().addOverrides("headless:true,frame_time:0,");
  // The terminal the game was started from instead of a window.
  if (m_terminal) vt::Config::getInstance().addOverrides("terminal:true,");
  if (!m_record_file.empty() && recorder.startRecording(m_record_file) != 0) {
    error = "cannot create the recording '" + m_record_file + "'";
    return -1;
  }
  return 0;
}
