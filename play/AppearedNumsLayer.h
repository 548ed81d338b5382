#pragma once
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Layer.h"
#include "engine/text/LabelTTF.h"

// The board of all 75 numbers under B, I, N, G, O (15 down each column), centred on the
// layer's origin. Every called number gets a coloured disc and turns black.
class AppearedNumsLayer : public eng::Layer {
public:
    ENG_CREATE_FUNC(AppearedNumsLayer)
    bool init() override;

    // Marks n (1 to 75; anything else is ignored) as called.
    virtual void getANewNum(int n);
    virtual void show();
    virtual void hidden();
    virtual void setLayerVisible(bool visible);

    // The label of number n is at index n - 1.
    virtual const std::vector<eng::LabelTTF*>& getAllNumsArr() const { return allNumsArr_; }
    // Numbers marked this round.
    virtual int getPassedNum() const { return passedNum_; }
    virtual void setPassedNum(int n) { passedNum_ = n; }

    // The centre of number n's cell in the layer.
    eng::Vec2 cellCentre(int n) const;

protected:
    AppearedNumsLayer() = default;

private:
    // Children of the layer, so kept alive by it.
    std::vector<eng::LabelTTF*> allNumsArr_;
    int passedNum_ = 0;
    float columnStep_ = 14;
    float rowStep_ = 7.5f;
    float firstX_ = -28;
    float firstY_ = 48;
};
