#pragma once

#include "Box.h"
#include "Manager.h"
#include "ObjectList.h"
#include "Vector.h"

namespace vt {

// Placeholder until the world lands: files objects, deletes them at shut-down,
// and keeps the boundary and the view.
class WorldManager : public Manager {
 public:
  static WorldManager &getInstance();
  bool isValid(std::string event_type) const override;
  int startUp() override;
  void shutDown() override;

  int insertObject(Object *object);
  int removeObject(Object *object);
  void update();
  void draw();

  Box getBoundary() const;
  void setBoundary(Box boundary);
  Box getView() const;
  void setView(Box view);
  void setViewSlack(Vector slack);
  Vector getViewSlack() const;

 private:
  WorldManager();
  ObjectList m_objects;
  Box m_boundary;
  Box m_view;
  Vector m_view_slack;
};

}  // namespace vt
