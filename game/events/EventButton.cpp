/*
 * Carries an id and a value, both fixed at construction.
 */
#include "EventButton.h"

EventButton::EventButton(int id, int value) : m_id(id), m_value(value) { setType(BUTTON_EVENT); }

int EventButton::getId() const { return m_id; }
int EventButton::getValue() const { return m_value; }
