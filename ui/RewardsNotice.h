#pragma once
#include "ui/RewardsAttentionLayer.h"

// A rewards notice with a single "Okay" button in the middle.
class RewardsNotice : public RewardsAttentionLayer {
public:
    ENG_CREATE_FUNC(RewardsNotice)
    bool init() override;
    // Shows `node` (a label-protocol node, such as a StrokeLabelSequence) in place of the
    // description, at its position and z-order 3.
    void setCustomDescription(eng::Node* node);

protected:
    RewardsNotice() = default;
    void setupSingleButton();
};
