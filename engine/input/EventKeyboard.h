#pragma once
/// \file
/// The keyboard event, its keys and actions.

#include "vantor/base/Event.h"

namespace vt {

/// What happened to a key.
enum EventKeyboardAction : int {
  /// no action set
  UNDEFINED_KEYBOARD_ACTION = -1,  ///< no action set
  KEY_PRESSED = 0,   ///< the key went down
  KEY_RELEASED = 1,  ///< the key went up
  KEY_DOWN = 2,      ///< the key is held (sent every frame while held)
};

/// The engine's keys. A key without a name here arrives as 97 plus its code
/// in the desktop's key table (Delete, code 66, gives 163), on every platform
/// alike, so the type holds any int.
enum KeyboardKey : int {
  UNDEFINED_KEY = -1,  ///< no key set
  SPACE = 0,  ///< the space bar; the other names are the keys they say
  ENTER,
  ESCAPE,
  TAB,
  LEFTARROW,
  RIGHTARROW,
  UPARROW,
  DOWNARROW,
  PAUSE,
  MINUS,
  PLUS,
  TILDE,
  PERIOD,
  COMMA,
  SLASH,
  EQUAL,
  BACKSLASH,
  MULTIPLY,
  QUOTE,
  SEMICOLON,
  LEFTCONTROL,
  RIGHTCONTROL,
  LEFTSHIFT,
  RIGHTSHIFT,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  NUM1,
  NUM2,
  NUM3,
  NUM4,
  NUM5,
  NUM6,
  NUM7,
  NUM8,
  NUM9,
  NUM0,
  BACKSPACE,
};

/// A key going down, coming up or being held.
class EventKeyboard : public Event {
 public:
  EventKeyboard();
  ~EventKeyboard() override;

  /// Sets the key.
  virtual void setKey(KeyboardKey key);
  /// The key, such as vt::W or vt::SPACE.
  virtual KeyboardKey getKey() const;
  /// Sets what happened to the key.
  virtual void setKeyboardAction(EventKeyboardAction action);
  /// KEY_PRESSED, KEY_DOWN or KEY_RELEASED.
  virtual EventKeyboardAction getKeyboardAction() const;

 private:
  KeyboardKey m_key_val;
  EventKeyboardAction m_keyboard_action;
};

}  // namespace vt
