/*
 * Keeps the engine's settings in one object and replaces its built-in defaults from a text of keys
 * and values. loadConfig() takes the text it is given, or has readConfig() fetch the file, puts
 * the stored overrides in front and looks up one key after another. A missing key leaves its field
 * as it was, so settings build up over several loads until reset() is called. Overrides count only
 * from the next loadConfig() on. The log manager copies the log level when it starts, so the level
 * has to be loaded before that.
 */
#include "vantor/core/Config.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>

#include "vantor/core/AttributeReader.h"
#include "vantor/core/Color.h"
#include "vantor/core/LogManager.h"

namespace vt {

namespace {

// Window style bits of the media library: title bar and close button; full screen.
const int STYLE_DEFAULT = 5;
const int STYLE_FULLSCREEN = 8;

const char *boolText(bool value) { return value ? "true" : "false"; }

}  // namespace

Config::Config() { reset(); }

// The constructor relies on this for every field's first value, as the members have no
// initialisers in the class; a new setting needs its default here. The overrides go too, so
// addOverrides() has to be called after a reset, not before it.
void Config::reset() {
  m_config = "";
  m_overrides = "";
  m_window_horizontal_pixels = DEFAULT_WINDOW_HORIZONTAL_PIXELS;
  m_window_vertical_pixels = DEFAULT_WINDOW_VERTICAL_PIXELS;
  m_window_horizontal_chars = 80;
  m_window_vertical_chars = 24;
  m_window_style = STYLE_DEFAULT;
  m_window_background_color = 0;
  m_frame_time = 33;
  m_font_scale = 2.0f;
  m_window_title = "Vantor";
  m_show_mouse = false;
  m_headless = false;
  m_terminal = false;
  m_font_file = "vt-font.ttf";
  m_logfile = "vantor.log";
  m_random_seed = 0;
  m_networking = false;
  m_quadtree_threshold = 1;
  m_quadtree_depth = 10;
  m_grid_width = 20;
  m_grid_height = 8;
  m_network_port = "9876";
  m_network_address = "127.0.0.1";
  m_network_timeout = DEFAULT_NETWORK_TIMEOUT;
  m_network_message_timeout = DEFAULT_NETWORK_MESSAGE_TIMEOUT;
  m_log_level = 0;
}

// A function-local static is built on the first call, so code running before main() can already
// ask for settings and gets the defaults.
Config &Config::getInstance() {
  static Config config;
  return config;
}

std::string Config::readConfig() {
  const char *from_env = std::getenv("VANTOR_CONFIG");
  // The environment variable replaces the file name, and there is no falling back to the usual
  // file when the named one cannot be opened.
  std::string name = from_env != nullptr ? std::string(from_env) : std::string("vt-config.txt");
  std::ifstream file(name);
  if (!file.is_open()) {
    // Written at level 1, so a log still at its initial level of 0 drops this line.
    LogManager::getInstance().writeLog(1, "Config::readConfig(): Cannot open Vantor configuration file '%s'.",
                                       name.c_str());
    return "";
  }
  std::string result;
  std::string line;
  while (std::getline(file, line)) {
    // Files with CRLF line ends leave a '\r' behind getline(). It goes before the emptiness test,
    // so that a blank CRLF line counts as blank.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // A '#' marks a comment only as the very first character; after a space or a value it stays
    // part of the text.
    if (line.empty() || line[0] == '#') continue;
    // Nothing is put between the lines, so each item has to bring its own comma: "headless:true,"
    // and "frame_time:0," become "headless:true,frame_time:0,".
    result += line;
  }
  return result;
}

void Config::loadConfig(std::string config) {
  // An empty text means the file. When that cannot be opened either, the overrides alone are
  // applied.
  if (config.empty()) config = readConfig();
  // The first value of a key wins, so the overrides go in front.
  m_config = m_overrides + config;

  // Each key is looked up in the whole text; an empty value keeps the field.
  AttributeReader in(m_config);
  in.readInto("frame_time", m_frame_time);
  in.readInto("font_scale", m_font_scale);
  // A window or a cell grid of no size cannot be drawn (a cell's size is the
  // window's divided by the grid's), nor a grid of more cells than a window
  // has pixels: such sizes are refused like any other unsupported value.
  auto read_window_size = [&in](const char *key, const char *name, int &field, long most) {
    // One rule for all four sizes: leading digits count, so "80x" gives 80, while "x80" reads as 0
    // and is refused. A refused size is logged and the field keeps its earlier value.
    std::optional<std::string> text = in.text(key);
    if (!text) return;
    // Leading digits, as atoi takes them, but without its overflow.
    errno = 0;
    // strtol() sets errno on overflow but does not clear it on success, hence the reset before the
    // call. Where long is no wider than int, an overflowing number comes back as INT_MAX and would
    // pass the upper limit; errno still tells it apart.
    long size = std::strtol(text->c_str(), nullptr, 10);
    if (size > 0 && size <= most && errno == 0)
      field = static_cast<int>(size);
    else
      LogManager::getInstance().writeLog("loadConfig(): Unsupported %s '%s'", name, text->c_str());
  };
  read_window_size("window_horizontal_pixels", "window horizontal pixels", m_window_horizontal_pixels, INT_MAX);
  read_window_size("window_vertical_pixels", "window vertical pixels", m_window_vertical_pixels, INT_MAX);
  // The grid sides have a lower limit than the pixel sides: 32767 cells are accepted, 32768 are
  // refused.
  read_window_size("window_horizontal_chars", "window horizontal chars", m_window_horizontal_chars, MAX_WINDOW_CHARS);
  read_window_size("window_vertical_chars", "window vertical chars", m_window_vertical_chars, MAX_WINDOW_CHARS);
  if (std::optional<std::string> value = in.text("window_background_color")) {
    // Only a starting value for the call; the field is assigned after the name was recognised, so
    // an unknown word does not turn the background black.
    Color color = BLACK;
    if (!colorFromName(*value, color))
      LogManager::getInstance().writeLog("loadConfig(): Unsupported window color '%s'", value->c_str());
    else
      m_window_background_color = color;
  }
  if (std::optional<std::string> value = in.text("window_style")) {
    // The words are compared exactly, so "Fullscreen" is refused and the style stays as it was.
    if (*value == "default")
      m_window_style = STYLE_DEFAULT;
    else if (*value == "fullscreen")
      m_window_style = STYLE_FULLSCREEN;
    else
      LogManager::getInstance().writeLog("loadConfig(): Unsupported window style '%s'", value->c_str());
  }
  in.readInto("window_title", m_window_title);
  in.readInto("show_mouse", m_show_mouse);
  in.readInto("headless", m_headless);
  in.readInto("terminal", m_terminal);
  in.readInto("font_file", m_font_file);
  in.readInto("logfile", m_logfile);
  in.readInto("random_seed", m_random_seed);
  in.readInto("networking", m_networking);
  in.readInto("grid_width", m_grid_width);
  in.readInto("grid_height", m_grid_height);
  in.readInto("quadtree_depth", m_quadtree_depth);
  in.readInto("quadtree_threshold", m_quadtree_threshold);
  in.readInto("network_port", m_network_port);
  in.readInto("network_address", m_network_address);
  in.readInto("network_timeout", m_network_timeout);
  in.readInto("network_message_timeout", m_network_message_timeout);
  if (std::optional<std::string> text = in.text("log_level")) {
    // Zero is a valid level here, unlike the window sizes: "0" is stored, while "-1" is logged and
    // leaves the level unchanged.
    int level = atoi(text->c_str());
    if (level >= 0)
      m_log_level = level;
    else
      LogManager::getInstance().writeLog("loadConfig(): Unsupported log level '%s'", text->c_str());
  }
}

// Every line has level 1, so the block appears only when the log manager has started with a log
// level of at least 1. It reads the fields, not the text, and so shows the values in force after
// defaults, overrides and refusals.
void Config::logConfig() const {
  LogManager &log = LogManager::getInstance();
  const char *dashes = "-----------------------------------";
  log.writeLog(1, "%s", dashes);
  log.writeLog(1, "Vantor configuration:");
  log.writeLog(1, "  Window horizontal pixels: %d", m_window_horizontal_pixels);
  log.writeLog(1, "  Window vertical pixels: %d", m_window_vertical_pixels);
  log.writeLog(1, "  Window horizontal characters: %d", m_window_horizontal_chars);
  log.writeLog(1, "  Window vertical characters: %d", m_window_vertical_chars);
  log.writeLog(1, "  Window background color: %d", m_window_background_color);
  log.writeLog(1, "  Frame time: %d", m_frame_time);
  // loadConfig() and reset() store only the two styles, so whatever is not the default is full
  // screen.
  log.writeLog(1, "  Window style: %s", m_window_style == STYLE_DEFAULT ? "default" : "fullscreen");
  log.writeLog(1, "  Window title: %s", m_window_title.c_str());
  log.writeLog(1, "  Show mouse: %s", boolText(m_show_mouse));
  log.writeLog(1, "  Headless: %s", boolText(m_headless));
  log.writeLog(1, "  Terminal: %s", boolText(m_terminal));
  log.writeLog(1, "  Font file: %s", m_font_file.c_str());
  log.writeLog(1, "  Log file: %s", m_logfile.c_str());
  log.writeLog(1, "  Random seed: %d", m_random_seed);
  log.writeLog(1, "  Networking: %s", boolText(m_networking));
  log.writeLog(1, "  Grid width: %d", m_grid_width);
  log.writeLog(1, "  Grid height: %d", m_grid_height);
  log.writeLog(1, "  Quadtree threshold: %d", m_quadtree_threshold);
  log.writeLog(1, "  Quadtree depth: %d", m_quadtree_depth);
  log.writeLog(1, "%s", dashes);
}

// The getters hand out strings by value, so a caller's copy stays as it was when a later
// loadConfig() or reset() changes the field.
int Config::getFrameTime() const { return m_frame_time; }
float Config::getFontScale() const { return m_font_scale; }
std::string Config::getFontFile() const { return m_font_file; }
std::string Config::getLogFile() const { return m_logfile; }
std::string Config::getWindowTitle() const { return m_window_title; }
int Config::getWindowHorizontalPixels() const { return m_window_horizontal_pixels; }
int Config::getWindowVerticalPixels() const { return m_window_vertical_pixels; }
int Config::getWindowHorizontalChars() const { return m_window_horizontal_chars; }
int Config::getWindowVerticalChars() const { return m_window_vertical_chars; }
int Config::getWindowStyle() const { return m_window_style; }
int Config::getWindowBackgroundColor() const { return m_window_background_color; }
bool Config::getShowMouse() const { return m_show_mouse; }
bool Config::getHeadless() const { return m_headless; }
bool Config::getTerminal() const { return m_terminal; }
int Config::getRandomSeed() const { return m_random_seed; }
bool Config::getNetworking() const { return m_networking; }
int Config::getGridWidth() const { return m_grid_width; }
int Config::getGridHeight() const { return m_grid_height; }
int Config::getQuadtreeThreshold() const { return m_quadtree_threshold; }
int Config::getQuadtreeDepth() const { return m_quadtree_depth; }
std::string Config::getNetworkPort() const { return m_network_port; }
std::string Config::getNetworkAddress() const { return m_network_address; }
int Config::getNetworkTimeout() const { return m_network_timeout; }
int Config::getNetworkMessageTimeout() const { return m_network_message_timeout; }
int Config::getLogLevel() const { return m_log_level; }
std::string Config::getConfig() const { return m_config; }

// New items go in front because the first value of a key wins: "headless:true," followed by a call
// with "headless:false," gives "headless:false,headless:true,", and false applies.
void Config::addOverrides(const std::string &items) { m_overrides = items + m_overrides; }

}  // namespace vt
