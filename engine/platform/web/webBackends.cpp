// The backends of the web build: the page's canvas, or none.
#include "vantor/core/Config.h"
#include "HeadlessDisplay.h"
#include "WebAudio.h"
#include "WebDisplay.h"
#include "vantor/platform/mediaLibraryErrors.h"

namespace vt {

std::unique_ptr<DisplayBackend> makeDisplayBackend() {
  if (Config::getInstance().getHeadless()) return std::make_unique<HeadlessDisplay>();
  return std::make_unique<WebDisplay>();
}

std::ostream *mediaLibraryErrors() { return nullptr; }

AudioBackend &audioBackend() {
  static WebAudio audio;
  return audio;
}

}  // namespace vt
