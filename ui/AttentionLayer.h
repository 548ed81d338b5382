#pragma once
#include "ui/DialogLayer.h"

namespace eng {
class Node;
}

// The leave-the-round confirmation. "Leave" tells the delegate gameDataChanged (the
// round takes it as the confirmation) and closes; "Cancel" only closes.
class AttentionLayer : public DialogLayer {
public:
    ENG_CREATE_FUNC(AttentionLayer)
    bool init() override;

    virtual void leaveButton();
    virtual void cancelButton();

    // Label-protocol nodes, so their texts can be replaced.
    eng::Node* getDescriptionLabel() const { return description_; }
    eng::Node* getLeaveLabel() const { return leaveLabel_; }
    eng::Node* getCancelLabel() const { return cancelLabel_; }

protected:
    AttentionLayer() = default;

private:
    // Children of the background.
    eng::Node* description_ = nullptr;
    eng::Node* leaveLabel_ = nullptr;
    eng::Node* cancelLabel_ = nullptr;
};
