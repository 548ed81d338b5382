/*
 * Overrides only the background step of its base dialog, putting the rewards picture in the middle
 * of the window.
 */
#include "ui/RewardsAttentionLayer.h"

#include "engine/core/Director.h"
#include "engine/render/Sprite.h"
#include "ui/DialogChrome.h"

eng::Sprite* RewardsAttentionLayer::initBackground() {
    eng::Size design = eng::Director::getInstance()->getWinSize();
    return DialogChrome::addPicture(this, "DialogBg_rewards.png", {design.width / 2, design.height / 2}, 1);
}
