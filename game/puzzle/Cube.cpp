/*
 * Follows its carrier, if it has one, and reports its contacts anew on every step.
 */
#include "Cube.h"

#include "WorldManager.h"
#include "objectTypes.h"
#include "resources.h"

Cube::Cube(vt::Vector position, int index) : m_carrier(nullptr) {
  setIndex(index);
  setType(CUBE_TYPE);
  showSprite(*this, "cube");
  setSolidness(vt::HARD);
  setPosition(position);
  registerInterest(vt::STEP_EVENT);
}

Cube::~Cube() {}

int Cube::eventHandler(const vt::Event *event) {
  if (event->getType() != vt::STEP_EVENT) return 0;
  // Placed one row above the carrier before the move below, so contacts are reported for the new
  // place.
  if (m_carrier != nullptr) setPosition(m_carrier->getPosition() + vt::Vector(0, -1));
  // Standing still still reports what the cube rests on, such as a button.
  vt::WorldManager::getInstance().moveObject(this, getPosition());
  return 1;
}

vt::Object *Cube::getCarrier() const { return m_carrier; }
// Null puts the cube down where it is; the carrier is not owned.
void Cube::setCarrier(vt::Object *carrier) { m_carrier = carrier; }
