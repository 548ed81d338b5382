/*
 * Creates the dialog switch from its pictures and labels; touch priority and swallowing are set
 * only after a successful init, so a failed allocation is never dereferenced.
 */
#include "home/DialogControlSwitch.h"

#include "ui/UiServices.h"

DialogControlSwitch* DialogControlSwitch::create(eng::Sprite* mask, eng::Sprite* on, eng::Sprite* off,
                                                 eng::Sprite* thumb, eng::Node* onLabel, eng::Node* offLabel) {
    auto* s = new (std::nothrow) DialogControlSwitch();
    bool ok = s && s->initWithSprites(mask, on, off, thumb, onLabel, offLabel);
    if (ok) {
        s->handlerPriority_ = UiServices::get().getHanlderPriority();
        s->setTouchPriority(0);
        s->setSwallowsTouches(true);
    }
    return eng::finishCreate(s, ok);
}
