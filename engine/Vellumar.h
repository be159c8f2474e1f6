/// Everything a game needs from the engine, in one include.
#ifndef VELLUMAR_H
#define VELLUMAR_H

#include "Box.h"
#include "Clock.h"
#include "Config.h"
#include "DisplayManager.h"
#include "Event.h"
#include "EventCollision.h"
#include "EventKeyboard.h"
#include "EventMouse.h"
#include "EventNetwork.h"
#include "EventOut.h"
#include "EventPath.h"
#include "EventStep.h"
#include "GameManager.h"
#include "Geometry.h"
#include "InputManager.h"
#include "LogManager.h"
#include "Manager.h"
#include "Match.h"
#include "NetworkManager.h"
#include "Object.h"
#include "ObjectList.h"
#include "ObjectListIterator.h"
#include "Path.h"
#include "PathFind.h"
#include "PathManager.h"
#include "ResourceManager.h"
#include "Vector.h"
#include "WorldManager.h"

#endif
