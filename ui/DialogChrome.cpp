/*
 * Creates the pictures, labels and buttons of a dialog and attaches them to a parent the caller
 * supplies. Positions usually come from at(), measured on the background the piece is added to.
 * Creation failures return nullptr before anything is attached, and a close button also registers
 * itself with the dialog above it.
 */
#include "ui/DialogChrome.h"

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "ui/CustomLabel.h"
#include "ui/DialogLayer.h"
#include "ui/DialogMenu.h"
#include "ui/ScaleSpriteMenuItem.h"

eng::Vec2 DialogChrome::at(const eng::Node* node, float fx, float fy) {
    const eng::Size& s = node->getContentSize();
    // For a 400 x 300 node, (0.5, 0.8) gives (200, 240).
    return {s.width * fx, s.height * fy};
}

eng::Sprite* DialogChrome::addPicture(eng::Node* parent, const std::string& name, eng::Vec2 position, int z) {
    eng::Sprite* s = eng::Sprite::createWithName(name);
    if (!s) return nullptr;
    s->setAnchorPoint({0.5f, 0.5f});
    s->setPosition(position);
    parent->addChild(s, z);
    return s;
}

DialogMenu* DialogChrome::addCloseButton(DialogLayer* dialog, eng::Node* background) {
    // The background must already be inside the dialog: addButton() climbs the parents to find
    // whose Escape button this is.
    return addButton(background, kClosePicture, at(background, 0.931f, 0.925f), 2, [dialog] { dialog->closeLayer(); });
}

DialogMenu* DialogChrome::addButton(eng::Node* parent, const std::string& picture, eng::Vec2 position, int z,
                                    std::function<void()> action) {
    // Three sprites of one picture, because a node can have only one parent.
    eng::Sprite* normal = eng::Sprite::createWithName(picture);
    eng::Sprite* pressed = eng::Sprite::createWithName(picture);
    eng::Sprite* disabled = eng::Sprite::createWithName(picture);
    if (!normal) return nullptr;
    ScaleSpriteMenuItem* item = ScaleSpriteMenuItem::create(normal, pressed, disabled, nullptr, nullptr);
    DialogMenu* menu = DialogMenu::create();
    if (!item || !menu) return nullptr;
    item->setCallback([action = std::move(action)](eng::Ref*) {
        if (action) action();
    });
    // The item sits at the menu's origin, so the menu's position is the button's position.
    item->setPosition(0, 0);
    menu->addChild(item);
    menu->setPosition(position);
    parent->addChild(menu, z);
    // Escape presses a dialog's close button, wherever the dialog placed it.
    if (picture == kClosePicture) {
        // The search stops at the nearest dialog, so a nested dialog's close button does not
        // replace the outer one's.
        for (eng::Node* n = parent; n; n = n->getParent()) {
            if (auto* dialog = dynamic_cast<DialogLayer*>(n)) {
                dialog->setCancelItem(item);
                break;
            }
        }
    }
    return menu;
}

CustomLabel* DialogChrome::addLabel(eng::Node* parent, const std::string& text, float size, const std::string& font,
                                    eng::Vec2 position, int z, float width) {
    CustomLabel* l = CustomLabel::create(text, size, font);
    if (!l) return nullptr;
    // Zero or a negative width leaves the label unwrapped.
    if (width > 0) l->setWidth(width);
    l->setPosition(position);
    parent->addChild(l, z);
    return l;
}
