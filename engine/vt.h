#pragma once

/// \file
/// Every public header of the engine: include this one to use all of it.

#include "vantor/base/Box.h"
#include "vantor/base/Clock.h"
#include "vantor/base/Event.h"
#include "vantor/base/EventTypes.h"
#include "vantor/base/Path.h"
#include "vantor/base/Vector.h"
#include "vantor/base/geometry.h"
#include "vantor/base/version.h"

#include "vantor/platform/AudioBackend.h"
#include "vantor/platform/DisplayBackend.h"

#include "vantor/core/AttributeItems.h"
#include "vantor/core/AttributeReader.h"
#include "vantor/core/Color.h"
#include "vantor/core/Config.h"
#include "vantor/core/EventSource.h"
#include "vantor/core/GameLoop.h"
#include "vantor/core/LogManager.h"
#include "vantor/core/Manager.h"
#include "vantor/core/ObjectList.h"
#include "vantor/core/ObjectListIterator.h"
#include "vantor/core/files.h"
#include "vantor/core/match.h"
#include "vantor/core/serialization.h"

#include "vantor/display/DisplayManager.h"
#include "vantor/display/Shape.h"

#include "vantor/resources/Animation.h"
#include "vantor/resources/Frame.h"
#include "vantor/resources/Music.h"
#include "vantor/resources/ResourceManager.h"
#include "vantor/resources/Sound.h"
#include "vantor/resources/Sprite.h"
#include "vantor/resources/audioDevice.h"

#include "vantor/world/EventCollision.h"
#include "vantor/world/EventOut.h"
#include "vantor/world/EventPath.h"
#include "vantor/world/EventStep.h"
#include "vantor/world/EventView.h"
#include "vantor/world/Object.h"
#include "vantor/world/SceneGraph.h"
#include "vantor/world/SolidGrid.h"
#include "vantor/world/ViewObject.h"
#include "vantor/world/WorldManager.h"

#include "vantor/pathfind/PathFind.h"
#include "vantor/pathfind/PathManager.h"

#include "vantor/network/EventNetwork.h"
#include "vantor/network/NetworkManager.h"

#include "vantor/input/EventKeyboard.h"
#include "vantor/input/EventMouse.h"
#include "vantor/input/InputEvent.h"
#include "vantor/input/InputFrame.h"
#include "vantor/input/InputManager.h"
#include "vantor/input/InputOp.h"
#include "vantor/input/InputRecorder.h"
#include "vantor/input/InputTape.h"
#include "vantor/input/Recording.h"
#include "vantor/input/RecordingLine.h"
#include "vantor/input/RecordingReader.h"
#include "vantor/input/WorldCheck.h"
#include "vantor/input/inputNames.h"

#include "vantor/loop/GameManager.h"
