#pragma once
#include "engine/core/Node.h"

namespace eng {

// The root of a screen. Its size is the design size; its position is its bottom-left corner.
class Scene : public Node {
public:
    ENG_CREATE_FUNC(Scene)
    bool init() override;
    // Transitions draw two scenes and manage their lifecycle themselves.
    virtual bool isTransition() const { return false; }
};

}  // namespace eng
