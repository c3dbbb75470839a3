#include "audioDevice.h"

#include <alc.h>

#include <string>

#include "LogManager.h"
#include "platform.h"

namespace vt {

bool audioDeviceAvailable() {
  // Opening the default device is the question the window library's audio
  // module would ask on its first sound; asked here once, it answers without
  // the library's error text for every voice and every frame. The audio
  // system's own libraries print their reasons straight to the standard
  // error stream: those lines go into the log instead.
  static const bool available = [] {
    bool opened = false;
    std::string said = platform::captureStandardError([&opened] {
      ALCdevice *device = alcOpenDevice(nullptr);
      opened = device != nullptr;
      if (opened) alcCloseDevice(device);
    });
    std::size_t start = 0;
    while (start < said.size()) {
      std::size_t end = said.find('\n', start);
      if (end == std::string::npos) end = said.size();
      if (end > start) LogManager::getInstance().writeLog("Audio: %s", said.substr(start, end - start).c_str());
      start = end + 1;
    }
    return opened;
  }();
  return available;
}

}  // namespace vt
