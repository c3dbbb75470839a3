/*
 * Turns contacts into button events carrying m_id, which doors of the same id act on. Each contact
 * by the hero, a cube or an enemy refills m_count, and step() runs it down and announces the
 * release when contacts stop. An arrow latches the button instead.
 */
#include "Button.h"

#include "EventButton.h"
#include "EventUnload.h"
#include "broadcast.h"
#include "collision.h"
#include "objectTypes.h"
#include "resources.h"

Button::Button(vt::Vector position, int index, int id, bool latched)
    : m_id(id), m_count(0), m_hold_steps(4), m_pressed(false), m_latched(latched) {
  setIndex(index);
  setType(BUTTON_TYPE);
  showSprite(*this, "button-off");
  setSolidness(vt::SOFT);
  setAltitude(1);
  setPosition(position);
  registerInterest(vt::STEP_EVENT);
}

Button::~Button() {}

int Button::eventHandler(const vt::Event *event) {
  if (event->getType() == vt::STEP_EVENT) {
    step();
    return 1;
  }
  if (event->getType() != vt::COLLISION_EVENT) return 0;
  if (collisionInvolves(event, HERO_TYPE) || collisionInvolves(event, CUBE_TYPE) || collisionInvolves(event, ENEMY_TYPE)) {
    m_pressed = true;
    m_count = m_hold_steps;
    broadcast(EventButton(m_id, BUTTON_PRESSED));
  } else if (collisionInvolves(event, ARROW_TYPE)) {
    m_pressed = true;
    // Keeps the "button-on" sprite after m_pressed falls back. Room::forget() leaves a button in
    // play and marks its record latched.
    m_latched = true;
    broadcast(EventButton(m_id, BUTTON_LATCHED));
    broadcast(EventUnload(this));
  }
  return 1;
}

void Button::step() {
  // After the last contact 4 goes to 3, 2, 1, 0, then -1: the release comes on the fifth step.
  // Stopping at -1 keeps an idle button from counting on.
  if (m_count > -1) m_count--;
  if (m_count < 0 && m_pressed) {
    m_pressed = false;
    broadcast(EventButton(m_id, BUTTON_RELEASED));
  }
  showSprite(*this, m_pressed || m_latched ? "button-on" : "button-off");
}

int Button::getId() const { return m_id; }
bool Button::isPressed() const { return m_pressed; }
bool Button::isLatched() const { return m_latched; }
