/*
 * Keeps the key and the action of one keyboard event; both start undefined, and the constructor
 * sets the type that marks it as a KEYBOARD_EVENT.
 */
#include "vantor/input/EventKeyboard.h"

namespace vt {

EventKeyboard::EventKeyboard() : m_key_val(UNDEFINED_KEY), m_keyboard_action(UNDEFINED_KEYBOARD_ACTION) {
  setType(KEYBOARD_EVENT);
}

EventKeyboard::~EventKeyboard() {}

void EventKeyboard::setKey(KeyboardKey key) { m_key_val = key; }
KeyboardKey EventKeyboard::getKey() const { return m_key_val; }
void EventKeyboard::setKeyboardAction(EventKeyboardAction action) { m_keyboard_action = action; }
EventKeyboardAction EventKeyboard::getKeyboardAction() const { return m_keyboard_action; }

}  // namespace vt
