#pragma once

#include "Facing.h"
#include "Object.h"
#include "ObjectList.h"
#include "Room.h"
#include "Vector.h"

namespace vt {
class Music;
class EventKeyboard;
class EventMouse;
}  // namespace vt

class Cube;
class Portal;
class Reticle;
class WorldMap;

// The player's character: walks, strikes, shoots portals, carries cubes,
// changes rooms at the world's edge and keeps the rooms' records.
class Hero : public vt::Object {
 public:
  Hero();
  ~Hero() override;
  int eventHandler(const vt::Event *event) override;

  Room *getRoom() const;
  void setRoom(Room *room);
  Room *getStartRoom() const;
  void setStartRoom(Room *room);
  Portal *getPortal(bool blue) const;
  // Opens a portal of the colour `blue` at `where`, beside its wall on `side`:
  // it replaces the hero's old portal of that colour and pairs with the other.
  Portal *openPortal(vt::Vector where, bool blue, int side);
  // Where the hero came into the current room: the place in the opening he
  // arrived at, or where the game or the return key put him. From there the
  // way he came is always open, so a continued game starts there.
  vt::Vector getEntry() const;
  void setEntry(vt::Vector where);
  Cube *getCarriedCube() const;
  Facing getFacing() const;
  bool hasPortalGun() const;
  bool hasSword() const;
  // Gives the power-ups a saved game had.
  void setPowerUps(bool portal_gun, bool sword);
  bool isDead() const;
  // While the map is open the game stands still: everything but the hero is
  // out of play, and the hero, hidden, heeds only M (close) and ESC.
  bool isMapOpen() const;
  void openMap();
  void closeMap();

 private:
  void handleKeyboard(const vt::EventKeyboard *event);
  void handleMouse(const vt::EventMouse *event);
  void fire(vt::Vector target, bool blue);
  void step();
  // Moves the hero by one step, or through an opening into the neighbour.
  void walk(vt::Vector displacement);
  // Passes to the neighbour on `side`; false, and nothing changed, when there
  // is none or the arrival there is not free.
  bool changeRoom(RoomSide side);
  bool arrivalBlocked(const Room *next, vt::Vector arrival) const;
  // The first HARD object other than the hero and `ignored` that `object`
  // would touch standing at `where`, or null.
  vt::Object *hardAt(const vt::Object *object, vt::Vector where, const vt::Object *ignored) const;
  void handleCollision(const vt::Event *event);
  void usePortal(Portal *entered);
  void pickUpCube(Cube *cube);
  void putCubeDown();
  void returnToStartRoom();
  // Marks the portals for deletion, first first, then second, and forgets both.
  void dropPortals(bool red_first);
  void unloadRoom();
  // Marks the room's objects for deletion, takes them out of play and
  // empties its list.
  static void discard(Room *room);
  static void setActive(vt::ObjectList objects, bool active);

  Reticle *m_reticle;
  int m_move_slowdown;
  int m_move_countdown;
  int m_fire_slowdown;
  int m_fire_countdown;
  int m_portal_slowdown;
  int m_portal_countdown;
  int m_sword_slowdown;
  int m_sword_countdown;
  bool m_has_portal_gun;
  bool m_has_sword;
  bool m_dead;
  vt::Music *m_music;
  Portal *m_blue_portal;
  Portal *m_red_portal;
  Cube *m_carried_cube;
  Facing m_facing;
  Room *m_room;
  Room *m_start_room;
  vt::Vector m_entry;
  WorldMap *m_map;
  vt::ObjectList m_frozen;
};
