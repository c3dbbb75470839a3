#pragma once

#include <string>

// The type string of one kind of the game's objects. Objects are told apart
// by these strings (collisions, the world's lists), so the game names each
// one once, below: a misspelt type is then a name that does not compile
// rather than a string that never matches.
class ObjectType {
 public:
  explicit constexpr ObjectType(const char *text) : m_text(text) {}
  constexpr const char *text() const { return m_text; }
  // For the engine, which keeps types as strings (setType, objectsOfType).
  operator std::string() const { return m_text; }

  friend bool operator==(const std::string &type, ObjectType wanted) { return type == wanted.m_text; }
  friend bool operator!=(const std::string &type, ObjectType wanted) { return type != wanted.m_text; }

 private:
  const char *m_text;
};

// The hero and what he fires.
inline constexpr ObjectType HERO_TYPE{"Hero"};
inline constexpr ObjectType BULLET_TYPE{"Bullet"};
inline constexpr ObjectType PORTAL_TYPE{"Portal"};
inline constexpr ObjectType RETICLE_TYPE{"Reticle"};
// The rooms' pieces.
inline constexpr ObjectType WALL_TYPE{"Wall"};
inline constexpr ObjectType WATER_TYPE{"Water"};
inline constexpr ObjectType FIZZLER_TYPE{"Fizzler"};
inline constexpr ObjectType KEY_TYPE{"Key"};
inline constexpr ObjectType LOCKED_DOOR_TYPE{"Locked Door"};
inline constexpr ObjectType BUTTON_TYPE{"Button"};
inline constexpr ObjectType DOOR_TYPE{"Door"};
inline constexpr ObjectType CUBE_TYPE{"Cube"};
inline constexpr ObjectType CHEST_TYPE{"Chest"};
inline constexpr ObjectType POWER_UP_TYPE{"PowerUp"};
inline constexpr ObjectType EXIT_DOOR_TYPE{"Exit Door"};
// Monsters and grass are enemies: what a sword cuts and a shot passes.
inline constexpr ObjectType ENEMY_TYPE{"Enemy"};
inline constexpr ObjectType TURRET_TYPE{"Turret"};
inline constexpr ObjectType ARROW_TYPE{"Arrow"};
inline constexpr ObjectType SWORD_TYPE{"Sword"};
// The screens.
inline constexpr ObjectType GAME_START_TYPE{"GameStartr"};
inline constexpr ObjectType GAME_OVER_TYPE{"GameOver"};
inline constexpr ObjectType INVENTORY_TYPE{"Inventory"};
