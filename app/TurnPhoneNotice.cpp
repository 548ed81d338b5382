/*
 * Builds the notice from the back forwards: a dark shade, the dialog picture, two labels placed on
 * the picture, and last the touch and key handling. Without the picture init fails before input is
 * enabled, while a missing shade is tolerated.
 */
#include "app/TurnPhoneNotice.h"

#include <new>

#include "engine/core/Director.h"
#include "engine/core/LayerColor.h"
#include "engine/input/InputEvent.h"
#include "engine/render/Sprite.h"
#include "ui/CustomLabel.h"
#include "ui/DialogChrome.h"

namespace {
// Before every dialog and menu of the game.
constexpr int kTouchPriority = -100000;
}  // namespace

TurnPhoneNotice* TurnPhoneNotice::create() {
    // A failed allocation gives null here, and the && then skips init and hands finishCreate
    // false.
    auto* n = new (std::nothrow) TurnPhoneNotice();
    return eng::finishCreate(n, n && n->init());
}

bool TurnPhoneNotice::init() {
    if (!Layer::init()) return false;
    eng::Director* d = eng::Director::getInstance();
    const eng::Size win = d->getWinSize();
    setContentSize(win);
    setTag(kTag);
    if (eng::LayerColor* shade = eng::LayerColor::create({20, 12, 40, 230}, win.width, win.height)) addChild(shade, -1);
    eng::Sprite* bg = DialogChrome::addPicture(this, "DialogBg_normal.png", {win.width / 2, win.height / 2}, 0);
    if (!bg) return false;
    // Read on a phone held upright, where the whole design is a narrow band.
    bg->setScale(1.5f);
    DialogChrome::addLabel(bg, kTitle, 30, CustomLabel::AardvarkBold, DialogChrome::at(bg, 0.5f, 0.62f), 2);
    DialogChrome::addLabel(bg, kText, -1, CustomLabel::Butter35, DialogChrome::at(bg, 0.5f, 0.36f), 2, 250);
    setTouchPriority(kTouchPriority);
    setTouchEnabled(true);
    setInputPriority(kTouchPriority);
    setInputEnabled(true);
    return true;
}

// Answers true, which takes the event, except for a broadcast, which is left for the others to
// hear.
bool TurnPhoneNotice::onInputEvent(const eng::InputEvent& event) { return !event.isBroadcast(); }
