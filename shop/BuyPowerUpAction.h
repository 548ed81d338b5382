#pragma once
#include <string>

#include "data/GameData.h"
#include "engine/core/Geometry.h"
#include "engine/core/RefPtr.h"
#include "ui/DialogLayer.h"

namespace eng {
class Sprite;
}
class BuyPowerUpDelegate;

// The delivery of an opened box: one kind after another, 0.4 s apart, a small spinning icon
// with its count ("x3") jumps from the box to its slot in the store's icon row, growing as
// it flies. A transparent dialog over the whole scene, so nothing can be touched until the
// listener hears the end and closes it. A slot scrolled out of the row is replaced by a
// point half a slot beyond the row's visible end.
class BuyPowerUpAction : public DialogLayer {
public:
    static constexpr float kStepInterval = 0.4f;
    static constexpr float kFlightSeconds = 1.0f;
    static constexpr float kJumpHeight = 50;
    static constexpr int kCountLabelTag = 1;

    // start and end in world coordinates: where every flight begins, and where slot 0 of the
    // icon row stands (on screen or not); firstSlot and lastSlot are the slots on screen.
    static BuyPowerUpAction* create(eng::Vec2 start, eng::Vec2 end, const GameData::PowerUpCounts& counts,
                                    float spacing, int firstSlot, int lastSlot);
    virtual bool initWithPoints(eng::Vec2 start, eng::Vec2 end, const GameData::PowerUpCounts& counts, float spacing,
                                int firstSlot, int lastSlot);

    // Kept alive (when it is reference counted) until this animation goes.
    void setBPUDelegate(BuyPowerUpDelegate* delegate);

    void step(float dt);
    eng::Sprite* makeAPU(int index, int count);
    void removeAPU(eng::Node* sprite);
    void oneActionEnd(const std::string& key);
    void stopAction();
    void allActionsEnd();

    // Where a flyer of this power-up lands, in world coordinates.
    eng::Vec2 targetOf(int powerUpIndex) const;
    // The flyers in the air.
    int getFlyerCount() const;

protected:
    BuyPowerUpAction() = default;

private:
    eng::Vec2 start_;
    eng::Vec2 end_;
    GameData::PowerUpCounts counts_{};
    float spacing_ = 80;
    float stepInterval_ = kStepInterval;
    float flightSeconds_ = kFlightSeconds;
    int firstSlot_ = 0;
    int lastSlot_ = 0;
    int next_ = 0;
    bool ending_ = false;
    BuyPowerUpDelegate* delegate_ = nullptr;
    eng::RefPtr<eng::Ref> keptDelegate_;
};
