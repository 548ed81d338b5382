/*
 * Shows a label node as a button: the item takes the label's size, zooms on a press and recolours
 * the label when disabled. originalScale_ carries the resting scale between selected(),
 * unselected() and activate(), and the shared action tag lets each of them stop a zoom already
 * running. colorBackup_ holds the colour to restore on enabling.
 */
#include "engine/input/MenuItemLabel.h"

#include "engine/actions/ScaleTo.h"
#include "engine/core/Log.h"
#include "engine/render/LabelProtocol.h"

namespace eng {

namespace {
constexpr float kZoomSeconds = 0.1f;
constexpr float kZoomScale = 1.2f;
}  // namespace

MenuItemLabel* MenuItemLabel::create(Node* label) { return create(label, std::function<void(Ref*)>()); }

MenuItemLabel* MenuItemLabel::create(Node* label, Ref* target, SEL_MenuHandler selector) {
    MenuItemLabel* item = create(label);
    if (item) item->setTarget(target, selector);
    return item;
}

MenuItemLabel* MenuItemLabel::create(Node* label, std::function<void(Ref*)> callback) {
    auto* item = new (std::nothrow) MenuItemLabel();
    return finishCreate(item, item && item->initWithLabel(label, std::move(callback)));
}

bool MenuItemLabel::initWithLabel(Node* label, std::function<void(Ref*)> callback) {
    if (!label) {
        log("MenuItemLabel: no label given");
        return false;
    }
    if (!initWithCallback(std::move(callback))) return false;
    originalScale_ = 1;
    setLabel(label);
    // setLabel() refuses a label that already has a parent and leaves label_ null, so creation
    // fails then.
    return label_ != nullptr;
}

void MenuItemLabel::setLabel(Node* label) {
    if (!label || label == label_) return;
    if (label->getParent()) {
        log("MenuItemLabel: the label already has a parent; ignored");
        return;
    }
    if (label_) removeChild(label_, true);
    label_ = label;
    label->setAnchorPoint({0, 0});
    addChild(label);
    // The backup is taken before the disabled colour goes on, or enabling would restore the
    // disabled colour.
    colorBackup_ = label->getColor();
    if (!enabled_) label->setColor(disabledColor_);
    setContentSize(label->getContentSize());
}

void MenuItemLabel::setString(const std::string& text) {
    auto* l = dynamic_cast<LabelProtocol*>(label_);
    if (!l) {
        log("MenuItemLabel: the label shows no text; \"%s\" ignored", text.c_str());
        return;
    }
    l->setString(text);
    setContentSize(label_->getContentSize());
}

void MenuItemLabel::setDisabledColor(const Color3B& c) {
    disabledColor_ = c;
    if (!enabled_ && label_) label_->setColor(c);
}

void MenuItemLabel::activate() {
    if (!enabled_) return;
    stopActionByTag(kZoomActionTag);
    // Snap back to the resting scale before the handler runs: Menu calls unselected() just before
    // this, so its zoom has barely begun.
    setScale(originalScale_);
    MenuItem::activate();
}

void MenuItemLabel::selected() {
    if (!enabled_) return;
    MenuItem::selected();
    // A press during the release animation zooms from the scale before the first press.
    if (getActionByTag(kZoomActionTag)) {
        stopActionByTag(kZoomActionTag);
    } else {
        originalScale_ = getScale();
    }
    // From a resting scale of 0.5 the zoom aims at 0.6; a second press during the release aims at
    // 0.6 again, so presses do not add up.
    Action* zoom = ScaleTo::create(kZoomSeconds, originalScale_ * kZoomScale);
    zoom->setTag(kZoomActionTag);
    runAction(zoom);
}

void MenuItemLabel::unselected() {
    if (!enabled_) return;
    MenuItem::unselected();
    stopActionByTag(kZoomActionTag);
    Action* zoom = ScaleTo::create(kZoomSeconds, originalScale_);
    zoom->setTag(kZoomActionTag);
    runAction(zoom);
}

void MenuItemLabel::setEnabled(bool enabled) {
    // Only a real change touches the colour; disabling twice would otherwise back up the disabled
    // colour.
    if (enabled != enabled_ && label_) {
        if (!enabled) {
            colorBackup_ = label_->getColor();
            label_->setColor(disabledColor_);
        } else {
            label_->setColor(colorBackup_);
        }
    }
    MenuItem::setEnabled(enabled);
}

}  // namespace eng
