#include "app/OrientationGuard.h"

#include "app/TurnPhoneNotice.h"
#include "engine/core/Director.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/input/InputDispatcher.h"
#include "engine/input/InputEvent.h"

namespace {
OrientationGuard* g_guard = nullptr;
// Above every dialog a scene can hold.
constexpr int kNoticeZ = 1 << 20;
}  // namespace

OrientationGuard* OrientationGuard::getInstance() {
    if (!g_guard) {
        g_guard = new OrientationGuard();  // lives for the whole run
        eng::ResetRegistry::join("OrientationGuard", &OrientationGuard::purgeForTests);
    }
    return g_guard;
}

void OrientationGuard::purgeForTests() {
    if (!g_guard) return;
    eng::Director::getInstance()->getScheduler()->unscheduleUpdate(g_guard);
    g_guard->release();
    g_guard = nullptr;
}

void OrientationGuard::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    eng::Scheduler* s = eng::Director::getInstance()->getScheduler();
    if (on) {
        s->scheduleUpdate(this, -1, false);
    } else {
        s->unscheduleUpdate(this);
    }
}

bool OrientationGuard::isNoticeShown() const {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    return scene && scene->getChildByTag(TurnPhoneNotice::kTag);
}

void OrientationGuard::update(float) {
    eng::Director* d = eng::Director::getInstance();
    const eng::Size frame = d->getFrameSize();
    const bool portrait = frame.height > frame.width;
    // Told like a lost focus, so a round in play pauses the way it always does; every
    // frame, so a round that comes into play behind the notice pauses too.
    if (portrait) d->getInputDispatcher()->dispatch(eng::InputEvent::focus(false));
    eng::Scene* scene = d->getRunningScene();
    if (!scene) return;
    eng::Node* shown = scene->getChildByTag(TurnPhoneNotice::kTag);
    if (portrait && !shown) {
        if (TurnPhoneNotice* notice = TurnPhoneNotice::create()) scene->addChild(notice, kNoticeZ);
    } else if (!portrait && shown) {
        shown->removeFromParentAndCleanup(true);
    }
}
