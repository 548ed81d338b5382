/*
 * Cycles three pattern grids side by side, one through the columns 1 to 5, one through the rows 6
 * to 10 and one through the diagonals and corners 11 to 13. A one-second timer, started by init,
 * advances a counter for each grid and hands it to that grid's node. Stopping the timer leaves the
 * counters alone, so a restart goes on from the same patterns.
 */
#include "play/WinPatternsLayer.h"

#include "engine/core/Director.h"
#include "engine/render/Sprite.h"

namespace {
// Starting and stopping must use the same key, or the timer would not be found.
constexpr const char* kTimerKey = "cycle";
}  // namespace

bool WinPatternsLayer::init() {
    if (!Layer::init()) return false;
    eng::Size visible = eng::Director::getInstance()->getVisibleSize();
    eng::Node* box = eng::Node::create();
    box->setPosition(visible.width - 80, visible.height - 187);
    addChild(box);
    if (eng::Sprite* back = eng::Sprite::createWithName("WinPatternLayer_Bk.png")) {
        back->setAnchorPoint({0.5f, 0.5f});
        back->setPosition(0, 0);
        box->addChild(back);
    }
    counter1_ = 1;
    counter2_ = 6;
    counter3_ = 11;
    patternNode1_ = WinPatternNode::create(counter1_, PatterNodeLarge);
    patternNode2_ = WinPatternNode::create(counter2_, PatterNodeLarge);
    patternNode3_ = WinPatternNode::create(counter3_, PatterNodeLarge);
    if (!patternNode1_ || !patternNode2_ || !patternNode3_) return false;
    patternNode1_->setPosition(-23.5f, 18);
    patternNode2_->setPosition(26, 18);
    patternNode3_->setPosition(3, -34.5f);
    box->addChild(patternNode1_);
    box->addChild(patternNode2_);
    box->addChild(patternNode3_);
    startTimer();
    return true;
}

void WinPatternsLayer::startTimer() {
    schedule([this](float dt) { update(dt); }, kTimerKey, 1.0f);
}

void WinPatternsLayer::stopTimer() { unschedule(kTimerKey); }

void WinPatternsLayer::update(float) {
    patternNode1_->updateWithIndex(++counter1_);
    patternNode2_->updateWithIndex(++counter2_);
    patternNode3_->updateWithIndex(++counter3_);
    // Each counter wraps to just before its first pattern, so the next second shows it.
    if (counter1_ > 4) counter1_ = 0;
    // Pattern 10 has just been shown when the counter reaches 10, so it drops to 5 and the next
    // tick shows 6.
    if (counter2_ > 9) counter2_ = 5;
    // This grid repeats after 3 seconds and the other two after 5, so the same trio returns every
    // 15 seconds.
    if (counter3_ > 12) counter3_ = 10;
}
