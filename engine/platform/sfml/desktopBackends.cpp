// The backends of the desktop build: a window of the media library, the
// terminal the program was started from, or none.
#include <SFML/System/Err.hpp>

#include "vantor/core/Config.h"
#include "HeadlessDisplay.h"
#include "SfmlAudio.h"
#include "SfmlDisplay.h"
#include "TerminalDisplay.h"
#include "vantor/platform/mediaLibraryErrors.h"

namespace vt {

std::unique_ptr<DisplayBackend> makeDisplayBackend() {
  Config &config = Config::getInstance();
  if (config.getHeadless()) return std::make_unique<HeadlessDisplay>();
  if (config.getTerminal()) return std::make_unique<TerminalDisplay>();
  return std::make_unique<SfmlDisplay>();
}

std::ostream *mediaLibraryErrors() { return &sf::err(); }

AudioBackend &audioBackend() {
  static SfmlAudio audio;
  return audio;
}

}  // namespace vt
