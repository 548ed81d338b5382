#pragma once
#include "ui/UniversalAttentionLayer.h"

// The two-button question on the rewards background.
class RewardsAttentionLayer : public UniversalAttentionLayer {
public:
    ENG_CREATE_FUNC(RewardsAttentionLayer)
    eng::Sprite* initBackground() override;

protected:
    RewardsAttentionLayer() = default;
};
