/*
 * Gives a new scene the director's window size as its content size.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/Director.h"

namespace engine {

RefPtr<Scene> Scene::create() { return makeInitialised<Scene>(); }

bool Scene::init() {
  setContentSize(Director::getInstance().getWinSize());
  return true;
}

}  // namespace engine
