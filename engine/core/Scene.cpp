/*
 * Gives a new scene the director's window size and a bottom-left origin.
 */
#include "engine/core/Scene.h"

#include "engine/core/Director.h"

namespace eng {

bool Scene::init() {
    ignoreAnchorPointForPosition(true);
    setAnchorPoint({0, 0});
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

}  // namespace eng
