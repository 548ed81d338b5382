#pragma once
#include <string>
#include <vector>

#include "engine/core/Layer.h"
#include "engine/core/RefPtr.h"
#include "round/GameQueue.h"

// The call strip at the top of the round: the newest called number as a large lettered
// ball with up to four earlier, smaller balls to its right, each call announced aloud
// (its letter, then its number). The strip's origin is the middle of its left edge.
class NewNumsLayer : public eng::Layer {
public:
    ENG_CREATE_FUNC(NewNumsLayer)
    bool init() override;

    // Shows the newly called number n (1 to 75; anything else is ignored) and starts its
    // announcement. The ball appears 0.5 s later, once the earlier ones have moved aside.
    virtual void getANewNode(int n);
    // The ball for n, not yet added to the strip; also starts the announcement.
    virtual eng::Node* createANode(int n);
    // Letter sound, 1 s, number sound, 2 s, then both are unloaded.
    virtual void playEffects(const std::string& letterSound, const std::string& numberSound);

    virtual void addNewBall(eng::Node* ball);
    virtual void removeANode(eng::Node* ball);
    virtual void playOneEffect(const std::string& name);
    virtual void unloadEffect(const std::string& name);

    // The balls on show, oldest first (at most five).
    virtual GameQueue* getNumsQueue() const { return numsQueue_.get(); }
    virtual void setNumsQueue(GameQueue* queue) { numsQueue_ = queue; }

    // Where the ball that is `fromNewest` places behind the newest one comes to rest.
    static float restingX(int fromNewest);

    static constexpr int kQueueLength = 5;
    static constexpr float kNewBallX = 19.27f;
    static constexpr float kNewBallScale = 0.9f;
    static constexpr float kOldBallScale = 0.7f;
    static constexpr float kMoveSeconds = 0.5f;
    static constexpr int kMoveActionTag = 0x4e4e;
    static constexpr int kBallPictureTag = 1;
    static constexpr int kBallLabelTag = 2;

protected:
    NewNumsLayer() = default;

private:
    // A ball pushed off the strip, given the picture and number of n; nullptr when none is
    // kept (or its picture is not a frame of the loaded sheets).
    eng::Node* reuseBall(int column, const char* number);

    eng::RefPtr<GameQueue> numsQueue_;
    // Balls pushed off the strip, shown again for later calls instead of built anew.
    std::vector<eng::RefPtr<eng::Node>> spareBalls_;
};
