/*
 * Runs a delivery from one repeating timer: a tick of step() launches the next kind with a nonzero
 * count, and the first tick that finds none left starts the ending. A flyer carries its own
 * landing callback, which removes it and passes its key on through oneActionEnd(). The ending
 * waits one flight time, stops the timer and calls allActionsEnd(), so the listener hears of it
 * after the last landing. next_ is the cursor over the counts, and ending_ keeps the ending to a
 * single run.
 */
#include "shop/BuyPowerUpAction.h"

#include <algorithm>
#include <cstdio>

#include "data/PowerUpConfig.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/JumpTo.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/render/Sprite.h"
#include "shop/BuyPowerUpDelegate.h"
#include "shop/PowerUpStoreIcons.h"
#include "ui/CustomLabel.h"
#include "ui/UiServices.h"

namespace {
constexpr int kFlyerTag = 77;
constexpr const char* kStepKey = "step";
}  // namespace

BuyPowerUpAction* BuyPowerUpAction::create(eng::Vec2 start, eng::Vec2 end, const GameData::PowerUpCounts& counts,
                                           float spacing, int firstSlot, int lastSlot) {
    auto* a = new (std::nothrow) BuyPowerUpAction();
    return eng::finishCreate(a, a && a->initWithPoints(start, end, counts, spacing, firstSlot, lastSlot));
}

bool BuyPowerUpAction::initWithPoints(eng::Vec2 start, eng::Vec2 end, const GameData::PowerUpCounts& counts,
                                      float spacing, int firstSlot, int lastSlot) {
    if (!DialogLayer::init()) return false;
    setDialogType(0);
    setTouchEnabled(true);
    start_ = start;
    end_ = end;
    counts_ = counts;
    spacing_ = spacing;
    firstSlot_ = firstSlot;
    lastSlot_ = lastSlot;
    stepInterval_ = kStepInterval;
    flightSeconds_ = kFlightSeconds;
    next_ = 0;
    // Zero counts are skipped within a tick, so at most counts_.size() launches and one ending
    // tick are needed; the repeat count covers both.
    schedule([this](float dt) { step(dt); }, kStepKey, stepInterval_, static_cast<unsigned>(counts_.size() + 1),
             stepInterval_);
    return true;
}

void BuyPowerUpAction::setBPUDelegate(BuyPowerUpDelegate* delegate) {
    delegate_ = delegate;
    // A listener that is not an eng::Ref gives null here, and its owner must then keep it alive as
    // long as the animation.
    keptDelegate_ = dynamic_cast<eng::Ref*>(delegate);
}

eng::Vec2 BuyPowerUpAction::targetOf(int powerUpIndex) const {
    const float slot = static_cast<float>(PowerUpStoreIcons::slotOf(powerUpIndex));
    // With slots 2 to 6 on screen, slot 9 is clamped to 6.5 and slot 0 to 1.5, while slot 4 stays
    // as it is. At a spacing of 80, slot 9's flyer then lands 520 to the right of slot 0.
    const float t = std::min(std::max(slot, firstSlot_ - 0.5f), lastSlot_ + 0.5f);
    return end_ + eng::Vec2(t * spacing_, 0);
}

void BuyPowerUpAction::step(float) {
    const int size = static_cast<int>(counts_.size());
    while (next_ < size && counts_[static_cast<size_t>(next_)] == 0) ++next_;
    if (next_ < size) {
        const int k = next_;
        // Advanced before the flyer is made, so a kind whose flyer cannot be built costs one tick
        // and is not tried again.
        next_ = k + 1;
        eng::Sprite* flyer = makeAPU(k, counts_[static_cast<size_t>(k)]);
        if (!flyer) return;
        // start_ and targetOf() are in world coordinates, while a child's position is relative to
        // this layer.
        flyer->setPosition(convertToNodeSpace(start_));
        flyer->setTag(kFlyerTag);
        addChild(flyer, 1);
        UiServices::get().playGameEffcet("Buy_Pu_fly.mp3");
        const std::string key = PowerUpConfig[k].key ? PowerUpConfig[k].key : "";
        flyer->runAction(eng::Sequence::create(
            eng::Spawn::create(eng::ScaleTo::create(flightSeconds_, 1.0f),
                               eng::JumpTo::create(flightSeconds_, convertToNodeSpace(targetOf(k)), kJumpHeight, 1),
                               eng::RotateBy::create(flightSeconds_, 360)),
            eng::CallFunc::create([this, flyer, key] {
                // Removing the flyer stops this very action: keep what is needed after it.
                BuyPowerUpAction* self = this;
                const std::string landed = key;
                self->removeAPU(flyer);
                self->oneActionEnd(landed);
            })));
        return;
    }
    // The schedule may come once or twice more before the end is announced: end only once.
    if (ending_) return;
    ending_ = true;
    // This tick comes one 0.4 s step after the last launch, so the 1 s delay runs out about 0.4 s
    // after that flyer's own 1 s flight.
    runAction(eng::Sequence::create(eng::DelayTime::create(flightSeconds_),
                                    eng::CallFunc::create([this] { stopAction(); }),
                                    eng::CallFunc::create([this] { allActionsEnd(); })));
}

eng::Sprite* BuyPowerUpAction::makeAPU(int index, int count) {
    // Power-up indexes start at 1, so entry 0 of the counts yields no flyer.
    if (index < 1 || index > kPowerUpCount) return nullptr;
    eng::Sprite* icon = eng::Sprite::createWithName(PowerUpConfig[index].icon);
    if (!icon) return nullptr;
    icon->setAnchorPoint({0.5f, 0.5f});
    icon->setScale(0.3f);
    char text[16];
    std::snprintf(text, sizeof text, "x%d", count);
    if (CustomLabel* label = CustomLabel::create(text, 20, CustomLabel::AardvarkBold)) {
        label->setAnchorPoint({0, 0.5f});
        label->setPosition(60, icon->getContentSize().height / 2);
        label->setTag(kCountLabelTag);
        // As a child of the icon, the label shares its scale and grows with it from 0.3 to full
        // size.
        icon->addChild(label);
    }
    return icon;
}

void BuyPowerUpAction::removeAPU(eng::Node* sprite) {
    if (sprite) sprite->removeFromParentAndCleanup(true);
}

void BuyPowerUpAction::oneActionEnd(const std::string& key) {
    if (delegate_) delegate_->onePowerUpAdded(key);
}

void BuyPowerUpAction::stopAction() { unschedule(kStepKey); }

void BuyPowerUpAction::allActionsEnd() {
    // The listener closes this animation, which may drop the last reference to it.
    eng::RefPtr<BuyPowerUpAction> self(this);
    if (delegate_) delegate_->actionEnded(this);
}

int BuyPowerUpAction::getFlyerCount() const {
    int n = 0;
    for (const eng::Node* c : getChildren()) n += c->getTag() == kFlyerTag ? 1 : 0;
    return n;
}
