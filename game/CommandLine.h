#pragma once

#include <string>

// The program's options: play in the terminal instead of a window, record the
// run, replay a recording (with or without a window), or both (a replay
// recorded again, with world checks); or print the table of room pieces for
// the data checker. Anything else on the command line is refused.
class CommandLine {
 public:
  // 0; or -1 with error saying what is wrong.
  int parse(int argc, const char *const *argv, std::string &error);
  // Starts recording or replaying as asked, before the engine starts. 0; or
  // -1 with error (a recording refused, a file that cannot be made).
  int apply(std::string &error) const;

  std::string getRecordFile() const { return m_record_file; }
  std::string getReplayFile() const { return m_replay_file; }
  bool getHeadless() const { return m_headless; }
  // --pieces: print the table of room pieces and start nothing.
  bool getPrintPieces() const { return m_print_pieces; }
  bool getTerminal() const { return m_terminal; }

  static const char *const USAGE;

 private:
  std::string m_record_file;
  std::string m_replay_file;
  bool m_headless = false;
  bool m_print_pieces = false;
  bool m_terminal = false;
};
