/*
 * Puts dialogs on the running scene; alert and prompt each create one and leave the null check to
 * showOnTop.
 */
#include "shop/ShopNotice.h"

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "ui/PromptLayer.h"

bool ShopNotice::showOnTop(DialogLayer* dialog) {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!scene || !dialog) return false;
    int z = 0;
    // Children at -3 and 7 give 8; with none, z stays 0.
    for (const eng::Node* child : scene->getChildren()) z = std::max(z, child->getZOrder() + 1);
    scene->addChild(dialog, z);
    return true;
}

void ShopNotice::alert(kAlertType type) { showOnTop(AlertLayer::create(type)); }

void ShopNotice::prompt(const std::string& text) { showOnTop(PromptLayer::create(text)); }
