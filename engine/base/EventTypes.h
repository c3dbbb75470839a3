#pragma once
/// \file
/// The type strings of the engine's events.

#include <string>

namespace vt {

/// Every engine event type. Handlers recognise events by these strings only;
/// game events use plain lower-case words of their own.
inline const std::string UNDEFINED_EVENT = "vt-undefined";  ///< an event whose type was never set
inline const std::string STEP_EVENT = "vt-step";  ///< once per game loop iteration, from the game manager
inline const std::string COLLISION_EVENT = "vt-collision";  ///< two solid objects meet (EventCollision), to both
inline const std::string OUT_EVENT = "vt-out";  ///< an object left the world boundary (EventOut)
inline const std::string KEYBOARD_EVENT = "vt-keyboard";  ///< a key pressed, held or released (EventKeyboard), from the input manager
inline const std::string MSE_EVENT = "vt-mouse";  ///< a mouse click, hold or move (EventMouse), from the input manager
inline const std::string VIEW_EVENT = "vt-view";  ///< a head-up display update (EventView), from the world manager
inline const std::string PATH_EVENT = "vt-path";  ///< a path search ended (EventPath), to its object
inline const std::string NETWORK_EVENT = "vt-network";  ///< a connection accepted, closed or with data (EventNetwork)
inline const std::string CUSTOM_NETWORK_EVENT = "vt-custom-network";  ///< reserved for a game's own network messages
inline const std::string KEYBOARD_NETWORK_EVENT = "vt-keyboard-network";  ///< reserved for keyboard input received from a peer
inline const std::string MOUSE_NETWORK_EVENT = "vt-mouse-network";  ///< reserved for mouse input received from a peer

}  // namespace vt
