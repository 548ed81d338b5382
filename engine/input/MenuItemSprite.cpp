/*
 * Shows one of up to three child nodes as the button's picture. Images are set through
 * replaceImage(), and a change of image, selection or enabled flag ends in
 * updateImagesVisibility(), which hides all but the node that fits the state. The normal image
 * gives the item its size and stands in where another image is missing.
 */
#include "engine/input/MenuItemSprite.h"

#include "engine/core/Log.h"

namespace eng {

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled) {
    return create(normal, selected, disabled, nullptr, nullptr);
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Ref* target, SEL_MenuHandler selector) {
    return create(normal, selected, nullptr, target, selector);
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, Ref* target,
                                       SEL_MenuHandler selector) {
    auto* item = new (std::nothrow) MenuItemSprite();
    return finishCreate(item, item && item->initWithNormalSprite(normal, selected, disabled, target, selector));
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled,
                                       std::function<void(Ref*)> callback) {
    auto* item = new (std::nothrow) MenuItemSprite();
    return finishCreate(item, item && item->initWithNormalSprite(normal, selected, disabled, std::move(callback)));
}

bool MenuItemSprite::initWithNormalSprite(Node* normal, Node* selected, Node* disabled, Ref* target,
                                          SEL_MenuHandler selector) {
    if (!initWithNormalSprite(normal, selected, disabled, std::function<void(Ref*)>())) return false;
    setTarget(target, selector);
    return true;
}

bool MenuItemSprite::initWithNormalSprite(Node* normal, Node* selected, Node* disabled,
                                          std::function<void(Ref*)> callback) {
    if (!normal) {
        log("MenuItemSprite: no normal image given");
        return false;
    }
    if (!initWithCallback(std::move(callback))) return false;
    // The normal image goes first: it is a child by the time the others are set, so the same node
    // passed again as the selected image already has a parent, is left out, and the normal image
    // shows for a press.
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

// slot refers to one of the three image members, so assigning it changes that member; a null image
// just empties it.
void MenuItemSprite::replaceImage(Node*& slot, Node* image) {
    if (image == slot) return;
    if (image && image->getParent()) {
        // The same node cannot be two images (or belong elsewhere); keep the fallback.
        log("MenuItemSprite: an image that already has a parent was left out");
        image = nullptr;
    }
    // The old node must be removed while slot still points to it, or it would stay behind as a
    // child that no member names.
    if (slot) removeChild(slot, true);
    slot = image;
    if (image) {
        image->setAnchorPoint({0, 0});
        addChild(image);
    }
    updateImagesVisibility();
}

void MenuItemSprite::setNormalImage(Node* image) {
    if (!image) return;  // an item always has a normal image
    replaceImage(normal_, image);
    // The touch area follows this image alone; a larger selected image does not widen it.
    if (normal_) setContentSize(normal_->getContentSize());
}

void MenuItemSprite::setSelectedImage(Node* image) { replaceImage(selectedImage_, image); }
void MenuItemSprite::setDisabledImage(Node* image) { replaceImage(disabled_, image); }

void MenuItemSprite::selected() {
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

void MenuItemSprite::updateImagesVisibility() {
    Node* shown = normal_;
    // Disabled wins over selected: a disabled item whose selected_ is still true shows its
    // disabled image, or the normal one if it has none, never the selected image.
    if (!enabled_ && disabled_) {
        shown = disabled_;
    } else if (enabled_ && selected_ && selectedImage_) {
        shown = selectedImage_;
    }
    for (Node* image : {normal_, selectedImage_, disabled_}) {
        if (image) image->setVisible(image == shown);
    }
}

}  // namespace eng
