// The backends of the desktop build: a window of the media library, or none.
#include <SFML/System/Err.hpp>

#include "vantor/core/Config.h"
#include "HeadlessDisplay.h"
#include "SfmlAudio.h"
#include "SfmlDisplay.h"
#include "vantor/platform/mediaLibraryErrors.h"

namespace vt {

std::unique_ptr<DisplayBackend> makeDisplayBackend() {
  if (Config::getInstance().getHeadless()) return std::make_unique<HeadlessDisplay>();
  return std::make_unique<SfmlDisplay>();
}

std::ostream *mediaLibraryErrors() { return &sf::err(); }

AudioBackend &audioBackend() {
  static SfmlAudio audio;
  return audio;
}

}  // namespace vt
