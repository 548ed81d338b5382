#pragma once
#include "engine/core/RefPtr.h"
#include "engine/render/Sprite.h"
#include "engine/widgets/ProgressTimer.h"

// 0: a pointer sprite rides on the bar's tip; 1: no pointer.
enum ProgressState : int { kProgressStatePointer = 0, kProgressStateNoPointer = 1 };

// A bar that fills from left to right, with an optional pointer on its tip. The pointer is
// hidden at 0 and at 100 percent. Anchor (0.5, 0.5).
class HorizontalProgressBar : public eng::ProgressTimer {
public:
    // pointer may be null.
    static HorizontalProgressBar* create(eng::Sprite* bar, eng::Sprite* pointer = nullptr);
    virtual bool initWithSprites(eng::Sprite* bar, eng::Sprite* pointer);

    void setPercentage(float percentage) override;

    virtual ProgressState getState() const { return state_; }
    virtual void setState(ProgressState s) { state_ = s; }
    virtual eng::Sprite* getPointerSprite() const { return pointerSprite_.get(); }
    virtual void setPointerSprite(eng::Sprite* s) { pointerSprite_ = s; }

protected:
    HorizontalProgressBar() = default;

private:
    ProgressState state_ = kProgressStateNoPointer;
    eng::RefPtr<eng::Sprite> pointerSprite_;
};
