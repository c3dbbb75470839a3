/*
 * Shows what the hero carries as one line of text. Each step looks the hero up afresh, packs what
 * it carries into a small number and rebuilds the text only when that number differs from the one
 * last shown.
 */
#include "Inventory.h"

#include "EventStep.h"
#include "Hero.h"
#include "WorldManager.h"
#include "objectTypes.h"

// Sword and cube without the gun give "Carrying: sword, cube": the comma is added only when a name
// already stands before it.
std::string carriedText(bool sword, bool portal_gun, bool cube) {
  std::string items;
  auto add = [&items](bool carried, const char *name) {
    if (!carried) return;
    if (!items.empty()) items += ", ";
    items += name;
  };
  add(sword, "sword");
  add(portal_gun, "portal gun");
  add(cube, "cube");
  return "Carrying: " + (items.empty() ? std::string("nothing") : items);
}

Inventory::Inventory() {
  setType(INVENTORY_TYPE);
  setLocation(vt::BOTTOM_CENTER);
  setBorder(false);
  setDrawValue(false);
  setColor(vt::WHITE);
  setViewString(carriedText(false, false, false));
  registerInterest(vt::STEP_EVENT);
}

Inventory::~Inventory() {}

int Inventory::eventHandler(const vt::Event *event) {
  if (event->getType() != vt::STEP_EVENT) return ViewObject::eventHandler(event);
  vt::ObjectList heroes = vt::WorldManager::getInstance().objectsOfType(HERO_TYPE);
  // With no hero in the world the last text stays.
  if (heroes.isEmpty()) return 1;
  const Hero *hero = static_cast<const Hero *>(*heroes.begin());
  bool sword = hero->hasSword(), portal_gun = hero->hasPortalGun(), cube = hero->getCarriedCube() != nullptr;
  // One bit per item keeps every combination distinct: sword and cube make 1 + 4 = 5.
  int carried = (sword ? 1 : 0) | (portal_gun ? 2 : 0) | (cube ? 4 : 0);
  if (carried == m_shown) return 1;
  m_shown = carried;
  setViewString(carriedText(sword, portal_gun, cube));
  return 1;
}
