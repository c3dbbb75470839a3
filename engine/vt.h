#pragma once

// Every public header of the engine: include this one to use all of it.

#include "Clock.h"
#include "Config.h"
#include "GameManager.h"
#include "LogManager.h"
#include "Manager.h"
#include "match.h"

#include "Box.h"
#include "Event.h"
#include "EventCollision.h"
#include "EventOut.h"
#include "EventPath.h"
#include "EventStep.h"
#include "EventTypes.h"
#include "EventView.h"
#include "Object.h"
#include "ObjectList.h"
#include "ObjectListIterator.h"
#include "Path.h"
#include "SceneGraph.h"
#include "Vector.h"
#include "ViewObject.h"
#include "WorldManager.h"
#include "geometry.h"

#include "Animation.h"
#include "Frame.h"
#include "Music.h"
#include "ResourceManager.h"
#include "Sound.h"
#include "Sprite.h"
#include "spriteLoader.h"

#include "Color.h"
#include "DisplayManager.h"
#include "EventKeyboard.h"
#include "EventMouse.h"
#include "InputManager.h"
#include "Shape.h"

#include "EventNetwork.h"
#include "NetworkManager.h"

#include "PathFind.h"
#include "PathManager.h"
