#pragma once

#include <string>

namespace vt {

/// The window size in pixels that a configuration without one, or with one the
/// system cannot give, gets.
const int DEFAULT_WINDOW_HORIZONTAL_PIXELS = 1024;
const int DEFAULT_WINDOW_VERTICAL_PIXELS = 768;

/// Milliseconds a network connection may hold part of a message with nothing
/// more of it arriving before it is closed (configuration key network_timeout).
const int DEFAULT_NETWORK_TIMEOUT = 5000;

// The engine's settings, read once at start-up from "vt-config.txt" (or the
// file named by VANTOR_CONFIG). Every setting has a default.
class Config {
 public:
  static Config &getInstance();

  // Applies the settings in config, or in the file when config is empty.
  void loadConfig(std::string config);
  // The file's lines joined without separators; "" when it cannot be opened.
  std::string readConfig();
  // Writes the settings block to the log.
  void logConfig() const;

  int getFrameTime() const;
  float getFontScale() const;
  std::string getFontFile() const;
  std::string getLogFile() const;
  std::string getWindowTitle() const;
  int getWindowHorizontalPixels() const;
  int getWindowVerticalPixels() const;
  int getWindowHorizontalChars() const;
  int getWindowVerticalChars() const;
  int getWindowStyle() const;
  int getWindowBackgroundColor() const;
  bool getShowMouse() const;
  bool getHeadless() const;
  int getRandomSeed() const;
  bool getNetworking() const;
  int getGridWidth() const;
  int getGridHeight() const;
  int getQuadtreeThreshold() const;
  int getQuadtreeDepth() const;
  // Where the network manager's server listens: a port number or service
  // name (default "9876") and a local address (default the loopback address).
  std::string getNetworkPort() const;
  std::string getNetworkAddress() const;
  /// network_timeout: milliseconds a connection may stall inside a message
  /// before the network manager closes it; 0 or less never closes one.
  int getNetworkTimeout() const;
  std::string getConfig() const;

  // Back to the built-in defaults (for tests that load several configurations).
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
};

}  // namespace vt
