#pragma once
#include "engine/core/Ref.h"

// Watches the window's shape every frame and, while it is portrait, keeps the turn-your-
// phone notice on top of whatever scene runs and the round paused behind it, as losing
// the focus pauses it. Off by default: only a phone's browser is asked to turn.
class OrientationGuard : public eng::Ref {
public:
    static OrientationGuard* getInstance();
    static void purgeForTests();

    void setEnabled(bool on);
    bool isEnabled() const { return enabled_; }
    bool isNoticeShown() const;
    void update(float dt) override;

private:
    OrientationGuard() = default;
    bool enabled_ = false;
};
