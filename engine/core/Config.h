#pragma once
/// \file
/// The engine's configuration, read from "vt-config.txt".

#include <string>

namespace vt {

/// The window size in pixels that a configuration without one, or with one the
/// system cannot give, gets: the width.
const int DEFAULT_WINDOW_HORIZONTAL_PIXELS = 1024;
/// The height in pixels a configuration without one, or with one the system
/// cannot give, gets.
const int DEFAULT_WINDOW_VERTICAL_PIXELS = 768;

/// The most character cells a window side may have: a window side is at most
/// 32767 pixels, and every cell needs at least one. Larger grids are refused
/// like sizes of 0 or less.
const int MAX_WINDOW_CHARS = 32767;

/// Milliseconds a network connection may hold part of a message with nothing
/// more of it arriving before it is closed (configuration key network_timeout).
const int DEFAULT_NETWORK_TIMEOUT = 5000;
/// Milliseconds a network message may take to arrive whole from its first
/// byte, however steadily the rest trickles in (configuration key
/// network_message_timeout).
const int DEFAULT_NETWORK_MESSAGE_TIMEOUT = 30000;

/// The engine's settings, read once at start-up from "vt-config.txt" (or the
/// file named by VANTOR_CONFIG). Every setting has a default.
class Config {
 public:
  /// The one configuration, created with the defaults on first use.
  static Config &getInstance();

  /// Applies the settings in config, or in the file when config is empty.
  void loadConfig(std::string config);
  /// The file's lines joined without separators; "" when it cannot be opened.
  std::string readConfig();
  /// Writes the settings block to the log.
  void logConfig() const;

  /// Milliseconds per game loop iteration (default 33; 0 means no sleeping).
  int getFrameTime() const;
  /// Font size as a factor of the cell height (default 2.0).
  float getFontScale() const;
  /// The TrueType font file (default "vt-font.ttf", relative to the working directory).
  std::string getFontFile() const;
  /// The log file name (default "vantor.log").
  std::string getLogFile() const;
  /// The window title (default "Vantor").
  std::string getWindowTitle() const;
  /// Window width in pixels (default 1024).
  int getWindowHorizontalPixels() const;
  /// Window height in pixels (default 768).
  int getWindowVerticalPixels() const;
  /// Window width in character cells (default 80).
  int getWindowHorizontalChars() const;
  /// Window height in character cells (default 24).
  int getWindowVerticalChars() const;
  /// Window style bits: 5 (title bar and close button, the default) or 8 (full screen).
  int getWindowStyle() const;
  /// The background Color as an int (default BLACK).
  int getWindowBackgroundColor() const;
  /// Whether the mouse pointer shows over the window (default false).
  bool getShowMouse() const;
  /// True when the engine runs without a window (default false).
  bool getHeadless() const;
  /// True when the engine draws in the terminal it was started from instead
  /// of a window (default false; headless wins over it).
  bool getTerminal() const;
  /// The random seed: 0 seeds from the time, -1 leaves the generator alone,
  /// anything else is the seed (default 0).
  int getRandomSeed() const;
  /// Whether the network manager is started (default false).
  bool getNetworking() const;
  /// Stored and logged only (default 20).
  int getGridWidth() const;
  /// Stored and logged only (default 8).
  int getGridHeight() const;
  /// Stored and logged only (default 1).
  int getQuadtreeThreshold() const;
  /// Stored and logged only (default 10).
  int getQuadtreeDepth() const;
  /// The port number or service name the network manager's server listens on
  /// and connects to by default ("9876").
  std::string getNetworkPort() const;
  /// The local address the network manager's server listens on ("127.0.0.1").
  std::string getNetworkAddress() const;
  /// network_timeout: milliseconds a connection may stall inside a message
  /// before the network manager closes it; 0 or less never closes one.
  int getNetworkTimeout() const;
  /// network_message_timeout: milliseconds a message may take from its first
  /// byte to its last before the network manager closes its connection; 0 or
  /// less never closes one.
  int getNetworkMessageTimeout() const;
  /// log_level: levelled log lines are written when their level is at most
  /// this (default 0: only the unlevelled lines; 1 adds start-up and stop
  /// messages, higher levels more detail, 30 everything).
  int getLogLevel() const;
  /// The configuration text last applied by loadConfig().
  std::string getConfig() const;

  /// Back to the built-in defaults (for tests that load several configurations).
  void reset();
  /// Items ("key:value," each) that take precedence over the configuration
  /// file at every later loadConfig(): how a replay or a command-line option
  /// imposes its settings. Each call adds to the earlier ones and wins over
  /// them; reset() clears them.
  void addOverrides(const std::string &items);

 private:
  Config();
  Config(const Config &) = delete;
  Config &operator=(const Config &) = delete;

  std::string m_config;
  std::string m_overrides;
  int m_window_horizontal_pixels;
  int m_window_vertical_pixels;
  int m_window_horizontal_chars;
  int m_window_vertical_chars;
  int m_window_style;
  int m_window_background_color;
  int m_frame_time;
  float m_font_scale;
  std::string m_window_title;
  bool m_show_mouse;
  bool m_headless;
  bool m_terminal;
  std::string m_font_file;
  std::string m_logfile;
  int m_random_seed;
  bool m_networking;
  int m_quadtree_threshold;
  int m_quadtree_depth;
  int m_grid_width;
  int m_grid_height;
  std::string m_network_port;
  std::string m_network_address;
  int m_network_timeout;
  int m_network_message_timeout;
  int m_log_level;
};

}  // namespace vt
