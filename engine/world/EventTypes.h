#pragma once

#include <string>

namespace vt {

// Every engine event type. Handlers recognise events by these strings only;
// game events use plain lower-case words of their own.
inline const std::string UNDEFINED_EVENT = "vt-undefined";
inline const std::string STEP_EVENT = "vt-step";
inline const std::string COLLISION_EVENT = "vt-collision";
inline const std::string OUT_EVENT = "vt-out";
inline const std::string KEYBOARD_EVENT = "vt-keyboard";
inline const std::string MSE_EVENT = "vt-mouse";
inline const std::string VIEW_EVENT = "vt-view";
inline const std::string PATH_EVENT = "vt-path";
inline const std::string NETWORK_EVENT = "vt-network";
inline const std::string CUSTOM_NETWORK_EVENT = "vt-custom-network";
inline const std::string KEYBOARD_NETWORK_EVENT = "vt-keyboard-network";
inline const std::string MOUSE_NETWORK_EVENT = "vt-mouse-network";

}  // namespace vt
