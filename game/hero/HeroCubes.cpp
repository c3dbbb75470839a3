// The cube the hero carries: picked up by walking onto it, put down ahead of him.
#include "Hero.h"

#include "Cube.h"
#include "WorldManager.h"
#include "sound.h"

void Hero::pickUpCube(Cube *cube) {
  // One cube at a time: with one in hand, another lies HARD in the way.
  if (m_carried_cube != nullptr) return;
  m_carried_cube = cube;
  m_carried_cube->setCarrier(this);
  m_carried_cube->setSolidness(vt::SPECTRAL);
}

void Hero::putCubeDown() {
  vt::Vector offset;
  switch (m_facing) {
    case FACING_LEFT:
      offset = vt::Vector(-4, 0);
      break;
    case FACING_RIGHT:
      offset = vt::Vector(4, 0);
      break;
    case FACING_UP:
      offset = vt::Vector(0, -2.5f);
      break;
    default:
      offset = vt::Vector(0, 2.5f);
      break;
  }
  Cube *cube = m_carried_cube;
  vt::Vector spot = getPosition() + offset;
  // Inside something hard, or beyond the walls, the cube could never be
  // reached again: the hero keeps it.
  if (sideCrossed(vt::getWorldBox(cube, spot)) != NO_SIDE || hardAt(cube, spot, nullptr) != nullptr) {
    playSound("blocked");
    return;
  }
  cube->setCarrier(nullptr);
  cube->setPosition(spot);
  cube->setSolidness(vt::HARD);
  if (m_room != nullptr) m_room->moveItemRecord(cube->getIndex(), cube->getPosition());
  m_carried_cube = nullptr;
}

Cube *Hero::getCarriedCube() const { return m_carried_cube; }
