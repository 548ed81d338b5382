/*
 * Animates a sprite button on press and release and passes both moments on to optional handlers of
 * the target. Press and release actions carry the same tag, so each can replace the other midway.
 * The scale at rest is recorded only when no such action is running, and both animations are
 * computed from it.
 */
#include "ui/ScaleSpriteMenuItem.h"

#include "engine/actions/ScaleTo.h"
#include "engine/render/Sprite.h"
#include "ui/UiServices.h"

namespace {

void callBack(eng::Ref* target, eng::SEL_MenuHandler handler, eng::Ref* sender) {
    if (target && handler) (target->*handler)(sender);
}

void greyIfSprite(eng::Node* image) {
    // The cast gives null for a null image or another kind of node, and these are left as they
    // are.
    if (auto* s = dynamic_cast<eng::Sprite*>(image)) s->setColor({180, 180, 180});
}

}  // namespace

ScaleSpriteMenuItem* ScaleSpriteMenuItem::create(eng::Node* normal, eng::Node* selected, eng::Node* disabled,
                                                 eng::Ref* target, eng::SEL_MenuHandler selector) {
    greyIfSprite(selected);
    greyIfSprite(disabled);
    return create(normal, selected, disabled, target, selector, nullptr, nullptr);
}

ScaleSpriteMenuItem* ScaleSpriteMenuItem::create(eng::Node* normal, eng::Node* selected, eng::Node* disabled,
                                                 eng::Ref* target, eng::SEL_MenuHandler selector,
                                                 eng::SEL_MenuHandler onPress, eng::SEL_MenuHandler onRelease) {
    auto* item = new (std::nothrow) ScaleSpriteMenuItem();
    bool ok = item && item->initWithNormalSprite(normal, selected, disabled, target, selector);
    if (ok) {
        item->onPress_ = onPress;
        item->onRelease_ = onRelease;
    }
    return eng::finishCreate(item, ok);
}

ScaleSpriteMenuItem* ScaleSpriteMenuItem::createWithPicture(const std::string& picture,
                                                            std::function<void(eng::Ref*)> action) {
    eng::Sprite* normal = eng::Sprite::createWithName(picture);
    if (!normal) return nullptr;
    // Each state gets its own sprite, since greying a shared one would tint the normal state too.
    // The target is null because the action is set as a callback afterwards.
    ScaleSpriteMenuItem* item =
        create(normal, eng::Sprite::createWithName(picture), eng::Sprite::createWithName(picture), nullptr, nullptr);
    if (item) item->setCallback(std::move(action));
    return item;
}

void ScaleSpriteMenuItem::selected() {
    if (!isEnabled()) return;
    MenuItemSprite::selected();
    UiServices::get().playGameEffcet("click.wav");
    // A running action means the current scale is in between. Pressed again at 0.97 on the way
    // back to 1, the button still aims for 0.95; measured afresh it would aim for about 0.92 and
    // shrink with each quick press.
    if (eng::Action* running = getActionByTag(kPressActionTag)) {
        stopAction(running);
    } else {
        restScale_ = getScale();
    }
    eng::Action* shrink = eng::ScaleTo::create(kPressSeconds, kPressedScale * restScale_);
    shrink->setTag(kPressActionTag);
    runAction(shrink);
    callBack(target_, onPress_, this);
}

void ScaleSpriteMenuItem::unselected() {
    if (!isEnabled()) return;
    MenuItemSprite::unselected();
    stopActionByTag(kPressActionTag);
    eng::Action* grow = eng::ScaleTo::create(kPressSeconds, restScale_);
    // Tagged like the shrink, so a press during the growth finds it and keeps the recorded scale.
    grow->setTag(kPressActionTag);
    runAction(grow);
    callBack(target_, onRelease_, this);
}
