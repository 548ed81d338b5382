#include "ui/DialogLayer.h"

#include <algorithm>

#include "engine/actions/CallFunc.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/input/InputEvent.h"
#include "engine/input/Menu.h"
#include "engine/input/MenuItem.h"
#include "ui/InputActionMap.h"

DialogLayer::DialogLayer() = default;

// Takes the dialog off the listener's list; otherwise the listener's destructor would call a
// dialog that no longer exists.
DialogLayer::~DialogLayer() { setDelegate(nullptr); }

namespace {
// Walks depth first, so buttons are found at any depth, even below another button. A nested dialog
// is skipped with its whole subtree.
void collectButtons(const eng::Node* node, std::vector<eng::MenuItem*>& out) {
    for (eng::Node* child : node->getChildren()) {
        if (dynamic_cast<DialogLayer*>(child)) continue;
        if (auto* item = dynamic_cast<eng::MenuItem*>(child); item && eng::Menu::canPress(item)) out.push_back(item);
        collectButtons(child, out);
    }
}
}  // namespace

bool DialogLayer::init() {
    if (!LayerColor::initWithColor({0, 0, 0, 0})) return false;
    // Pop-ins grow from the middle of the screen, not from its corner.
    setAnchorPoint({0.5f, 0.5f});
    setDialogType(0);
    setTouchEnabled(true);
    setInputEnabled(true);
    return true;
}

namespace {
// Whether the scene under `root` holds a dialog other than `self` and those inside it.
bool holdsOtherDialog(const eng::Node* root, const eng::Node* self) {
    for (const eng::Node* child : root->getChildren()) {
        if (child == self) continue;
        if (auto* d = dynamic_cast<const DialogLayer*>(child); d && d->isVisible() && !d->isClosing()) return true;
        if (holdsOtherDialog(child, self)) return true;
    }
    return false;
}
}  // namespace

void DialogLayer::onEnter() {
    LayerColor::onEnter();
    closing_ = false;
    // A dialog over a dialog dims what is behind it; the shade is wide enough to cover the
    // screen at the smallest scale of the pop-in.
    const eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!shade_ && scene && holdsOtherDialog(scene, this)) {
        const eng::Size visible = eng::Director::getInstance()->getVisibleSize();
        if (eng::LayerColor* shade = eng::LayerColor::create(kShade, 4 * visible.width, 4 * visible.height)) {
            shade->setPosition(getContentSize().width / 2 - 2 * visible.width,
                               getContentSize().height / 2 - 2 * visible.height);
            addChild(shade, kShadeZ);
            shade_ = shade;
        }
    }
    if (getDialogType() != 0) {
        setScale(0.5f);
        runAction(eng::Sequence::create(eng::ScaleTo::create(0.15f, 1.1f), eng::ScaleTo::create(0.05f, 1.0f)));
    }
}

void DialogLayer::onExit() { LayerColor::onExit(); }

bool DialogLayer::onTouchBegan(eng::Touch*) { return true; }

bool DialogLayer::onMouseWheel(eng::Vec2, eng::Vec2) { return true; }

std::vector<eng::MenuItem*> DialogLayer::pressableButtons() const {
    std::vector<eng::MenuItem*> buttons;
    collectButtons(this, buttons);
    return buttons;
}

eng::MenuItem* DialogLayer::getDefaultButton() const {
    // A named button that cannot be pressed now yields nullptr; no other button steps in for it.
    if (defaultItem_) return eng::Menu::canPress(defaultItem_.get()) ? defaultItem_.get() : nullptr;
    std::vector<eng::MenuItem*> buttons = pressableButtons();
    // With the close button left out, a dialog holding it and one more button gives Enter that
    // other button.
    std::erase(buttons, cancelItem_.get());
    if (buttons.size() == 1) return buttons[0];
    // A notice with nothing but its close button: Enter is its OK.
    return buttons.empty() ? getCancelButton() : nullptr;
}

eng::MenuItem* DialogLayer::getCancelButton() const {
    if (cancelItem_) return eng::Menu::canPress(cancelItem_.get()) ? cancelItem_.get() : nullptr;
    std::vector<eng::MenuItem*> buttons = pressableButtons();
    return buttons.size() == 1 ? buttons[0] : nullptr;
}

bool DialogLayer::onInputEvent(const eng::InputEvent& event) {
    const InputAction action = InputActionMap::actionFor(event);
    // Tested before closing_, so pause and help pass through even during the closing animation.
    if (action == InputAction::Pause || action == InputAction::Help) return false;
    // A dialog on its way out still stands over the screen.
    if (closing_) return true;
    if (action == InputAction::Confirm) {
        eng::Menu::press(getDefaultButton());
        // Enter stops here even when no button was found, while Escape below reports whether
        // something was pressed.
        return true;
    }
    if (action == InputAction::Cancel) return eng::Menu::press(getCancelButton());
    return true;
}

void DialogLayer::showTheDialog() {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!scene) return;
    int z = kFrontZ;
    for (const eng::Node* child : scene->getChildren()) {
        const int at = child->getZOrder();
        if (at > kFrontZ && at < kShellZ && dynamic_cast<const DialogLayer*>(child)) z = std::max(z, at + 1);
    }
    scene->addChild(this, std::min(z, kShellZ - 1));
}

void DialogLayer::closeLayer() {
    if (closing_) return;
    closing_ = true;
    if (getDialogType() != 0 && isRunning()) {
        runAction(eng::Sequence::create(eng::CallFunc::create([this] { startRemove(); }),
                                        eng::ScaleTo::create(0.05f, 1.1f), eng::ScaleTo::create(0.15f, 0.5f),
                                        eng::CallFunc::create([this] { removeDialog(); })));
        return;
    }
    if (getDialogType() != 0) {
        // Off screen there is nothing to animate, and a paused animation would never end.
        removeDialog();
        return;
    }
    // The release pool keeps the dialog alive until the end of the frame, whatever the
    // listener does with it.
    notifyClosed();
    removeFromParentAndCleanup(true);
}

void DialogLayer::startRemove() {}

void DialogLayer::removeDialog() {
    // The release pool keeps the removed dialog alive while the listener looks at it.
    removeFromParentAndCleanup(true);
    // By now the dialog has left its parent, so a listener that looks at the scene no longer finds
    // it there.
    notifyClosed();
}

void DialogLayer::notifyClosed() {
    if (delegate_) delegate_->dialogLayerClosed(this);
}

void DialogLayer::setDelegate(DialogLayerDelegate* delegate) {
    // Setting the same listener twice must not enter the dialog in its list twice.
    if (delegate_ == delegate) return;
    if (delegate_) {
        // The old listener's entry goes first, so each dialog stands only in the list of its
        // current delegate.
        auto& list = delegate_->watchingDialogs_;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
    delegate_ = delegate;
    if (delegate_) delegate_->watchingDialogs_.push_back(this);
}

void DialogLayer::forgetDelegate(DialogLayerDelegate* delegate) {
    // Does nothing if the dialog has meanwhile moved to another listener.
    if (delegate_ == delegate) setDelegate(nullptr);
}
