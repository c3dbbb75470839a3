/*
 * A temporary event will do, since it outlives the onEvent() call.
 */
#include "broadcast.h"

#include "WorldManager.h"

void broadcast(const vt::Event &event) { vt::WorldManager::getInstance().onEvent(&event); }
