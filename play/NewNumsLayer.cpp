#include "play/NewNumsLayer.h"

#include <cstdio>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/text/LabelTTF.h"
#include "ui/UiServices.h"

namespace {

// Ball picture and letter sound per column B, I, N, G, O.
const char* const kBallImages[] = {"NewNums_B.png", "NewNums_I.png", "NewNums_N.png", "NewNums_G.png", "NewNums_O.png"};
const char* const kLetterSounds[] = {"B2.mp3", "I2.mp3", "N2.mp3", "G2.mp3", "O2.mp3"};

bool isBingoNumber(int n) { return n >= 1 && n <= 75; }

}  // namespace

float NewNumsLayer::restingX(int fromNewest) {
    // The newest ball steps 46.33 points aside, every older one 41 more.
    if (fromNewest <= 0) return kNewBallX;
    return kNewBallX + 46.33f + 41.0f * static_cast<float>(fromNewest - 1);
}

bool NewNumsLayer::init() {
    if (!Layer::init()) return false;
    setNumsQueue(GameQueue::create(kQueueLength));
    if (!numsQueue_) return false;
    if (eng::Sprite* back = eng::Sprite::createWithName("NewNums_Bk.png")) {
        back->setAnchorPoint({0, 0.5f});
        back->setPosition(0, 0);
        addChild(back, -1);
    }
    return true;
}

void NewNumsLayer::getANewNode(int n) {
    if (!isBingoNumber(n)) return;
    eng::Node* ball = createANode(n);
    ball->setScale(kNewBallScale);

    // Each ball moves one place to the right. The moves go to where the ball will rest
    // rather than by a distance, so calls that come faster than the move still end each
    // ball in its place.
    const auto& balls = numsQueue_->getQueueArr();
    const int k = static_cast<int>(balls.size());
    for (int i = 0; i < k; ++i) {
        auto* old = static_cast<eng::Node*>(balls[static_cast<size_t>(i)].get());
        old->stopActionByTag(kMoveActionTag);
        eng::Action* move = eng::Spawn::create(eng::MoveTo::create(kMoveSeconds, {restingX(k - i), 0}),
                                               eng::ScaleTo::create(kMoveSeconds, kOldBallScale));
        move->setTag(kMoveActionTag);
        old->runAction(move);
    }

    eng::RefPtr<eng::Node> shown = ball;
    runAction(eng::Sequence::create(eng::DelayTime::create(kMoveSeconds),
                                    eng::CallFunc::create([this, shown] { addNewBall(shown.get()); })));

    if (eng::Ref* dropped = numsQueue_->push(ball)) {
        eng::RefPtr<eng::Node> gone = static_cast<eng::Node*>(dropped);
        runAction(eng::CallFunc::create([this, gone] { removeANode(gone.get()); }));
    }
}

eng::Node* NewNumsLayer::createANode(int n) {
    if (!isBingoNumber(n)) return eng::Node::create();
    const int column = (n - 1) / 15;
    char number[16];
    std::snprintf(number, sizeof number, "%d", n);
    playEffects(kLetterSounds[column], std::string(number) + ".mp3");
    if (eng::Node* ball = reuseBall(column, number)) return ball;

    eng::Node* ball = eng::Node::create();
    if (eng::Sprite* picture = eng::Sprite::createWithName(kBallImages[column])) {
        picture->setPosition(0, 0);
        ball->addChild(picture, 0, kBallPictureTag);
    }
    eng::LabelTTF* label = eng::LabelTTF::create(number, "impact.ttf", 22, {78, 78}, eng::TextHAlignment::Center,
                                                 eng::TextVAlignment::Center);
    if (label) {
        label->setColor({0, 0, 0});
        label->setAnchorPoint({0.5f, 0.5f});
        label->setPosition(0, -6.8333335f);
        ball->addChild(label, 0, kBallLabelTag);
    }
    return ball;
}

eng::Node* NewNumsLayer::reuseBall(int column, const char* number) {
    if (spareBalls_.empty()) return nullptr;
    eng::Node* ball = spareBalls_.back().get();
    auto* picture = dynamic_cast<eng::Sprite*>(ball->getChildByTag(kBallPictureTag));
    auto* label = dynamic_cast<eng::LabelTTF*>(ball->getChildByTag(kBallLabelTag));
    eng::SpriteFrame* frame = eng::SpriteFrameCache::getInstance().getSpriteFrameByName(kBallImages[column]);
    if (!picture || !label || !frame) return nullptr;
    // Handed out as a new ball is: the release pool's until someone keeps it.
    ball->retain();
    ball->autorelease();
    spareBalls_.pop_back();
    if (!picture->isFrameDisplayed(frame)) picture->setDisplayFrame(frame);
    label->setString(number);
    ball->setScale(1);
    return ball;
}

void NewNumsLayer::playEffects(const std::string& letterSound, const std::string& numberSound) {
    runAction(eng::Sequence::create(
        eng::CallFunc::create([this, letterSound] { playOneEffect(letterSound); }), eng::DelayTime::create(1.0f),
        eng::CallFunc::create([this, numberSound] { playOneEffect(numberSound); }), eng::DelayTime::create(2.0f),
        eng::CallFunc::create([this, letterSound] { unloadEffect(letterSound); }),
        eng::CallFunc::create([this, numberSound] { unloadEffect(numberSound); })));
}

void NewNumsLayer::addNewBall(eng::Node* ball) {
    // A ball already pushed out of the queue by later calls never shows.
    bool queued = false;
    for (const auto& b : numsQueue_->getQueueArr()) queued = queued || b.get() == ball;
    if (!queued || ball->getParent()) return;
    ball->setPosition(kNewBallX, 0);
    addChild(ball);
}

void NewNumsLayer::removeANode(eng::Node* ball) {
    if (!ball || ball->getParent() != this) return;
    removeChild(ball, true);
    // One ball leaves for each call once the strip is full, and the next call takes it.
    if (spareBalls_.size() < 2) spareBalls_.emplace_back(ball);
}

void NewNumsLayer::playOneEffect(const std::string& name) { UiServices::get().playGameEffcet(name); }

void NewNumsLayer::unloadEffect(const std::string& name) { UiServices::get().unloadEffect(name); }
