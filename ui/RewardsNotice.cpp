/*
 * Turns the two-button dialog into a one-button notice: once the base init has built both buttons,
 * the left one is hidden with its label and the right pair moves to the middle.
 */
#include "ui/RewardsNotice.h"

#include "ui/DialogChrome.h"
#include "ui/DialogMenu.h"

bool RewardsNotice::init() {
    if (!RewardsAttentionLayer::init()) return false;
    setupSingleButton();
    return true;
}

void RewardsNotice::setupSingleButton() {
    leftMenu_->setVisible(false);
    if (leftLabel_) leftLabel_->setVisible(false);
    eng::Node* bg = rightMenu_->getParent();
    eng::Vec2 middle = DialogChrome::at(bg, 0.5f, 0.142f);
    rightMenu_->setPosition(middle);
    if (rightLabel_) rightLabel_->setPosition(middle);
}

void RewardsNotice::setCustomDescription(eng::Node* node) {
    if (!node || !description_) return;
    eng::Node* parent = description_->getParent();
    node->setPosition(description_->getPosition());
    // Parent and position are read before this, as removal detaches the description and may
    // destroy it.
    description_->removeFromParentAndCleanup(true);
    parent->addChild(node, 3);
    description_ = node;
}
