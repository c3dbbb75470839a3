#pragma once

#include "Object.h"

class Hero;

// A portal-gun shot: opens a portal where it hits a portal-ready wall.
class Bullet : public vt::Object {
 public:
  Bullet(Hero *hero, bool blue);
  ~Bullet() override;
  int eventHandler(const vt::Event *event) override;

 private:
  void makePortal(vt::Object *wall);
  static bool stopsShots(const vt::Event *event);

  bool m_blue;
  bool m_spent;
  Hero *m_hero;
};
