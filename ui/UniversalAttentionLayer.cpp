/*
 * Builds a two-button question dialog on a background picture and routes each button to an action
 * set by the caller. init must succeed before the buttons and texts exist; the text setters then
 * rewrite the labels it stored. A press plays the click sound first, then runs that side's action,
 * or closes the dialog if none is set. An action that is set replaces the closing, so it must
 * close the dialog itself if that is wanted.
 */
#include "ui/UniversalAttentionLayer.h"

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/render/LabelProtocol.h"
#include "engine/render/Sprite.h"
#include "ui/CustomLabel.h"
#include "ui/DialogChrome.h"
#include "ui/DialogMenu.h"
#include "ui/UiServices.h"

eng::Sprite* UniversalAttentionLayer::initBackground() {
    eng::Size design = eng::Director::getInstance()->getWinSize();
    return DialogChrome::addPicture(this, "DialogBg_normal.png", {design.width / 2, design.height / 2}, 1);
}

bool UniversalAttentionLayer::init() {
    if (!DialogLayer::init()) return false;
    setDialogType(2);
    // Virtual call, so a subclass's picture is used here; the title, buttons and texts are placed
    // relative to it, hence the early exit on null.
    eng::Sprite* bg = initBackground();
    if (!bg) return false;
    backgroundSize_ = bg->getContentSize();
    DialogChrome::addPicture(bg, "DialogTitle_ATTENTION.png", DialogChrome::at(bg, 0.5f, 0.885f), 3);
    DialogChrome::addCloseButton(this, bg);
    eng::Vec2 right = DialogChrome::at(bg, 0.734f, 0.142f);
    eng::Vec2 left = DialogChrome::at(bg, 0.26f, 0.142f);
    rightMenu_ = DialogChrome::addButton(bg, "UIButton_Green.png", right, 2, [this] { cancelButton(); });
    rightLabel_ = DialogChrome::addLabel(bg, "Okay", 20, CustomLabel::AardvarkBold, right, 3);
    leftMenu_ = DialogChrome::addButton(bg, "UIButton_Green.png", left, 2, [this] { leaveButton(); });
    leftLabel_ = DialogChrome::addLabel(bg, "Cancel", 20, CustomLabel::AardvarkBold, left, 3);
    // Enter answers the question with the right-hand button, the confirmation.
    if (rightMenu_ && !rightMenu_->getChildren().empty())
        setDefaultItem(dynamic_cast<eng::MenuItem*>(rightMenu_->getChildren()[0]));
    description_ =
        DialogChrome::addLabel(bg, "You will not get any of your rewards for this round if you leave now.Realy leave?",
                               -1, CustomLabel::Butter35, DialogChrome::at(bg, 0.5f, 0.6f), 3, 280);
    // The two button labels do not affect the result, since setText ignores a null label.
    return description_ && rightMenu_ && leftMenu_;
}

void UniversalAttentionLayer::leaveButton() {
    UiServices::get().playGameEffcet("click.wav");
    if (leftAction) {
        // The action may close the dialog and drop the last reference to it.
        auto action = leftAction;
        action();
    } else {
        closeLayer();
    }
}

void UniversalAttentionLayer::cancelButton() {
    UiServices::get().playGameEffcet("click.wav");
    if (rightAction) {
        // The local copy keeps the callable alive if the action destroys this dialog, so touch no
        // member after the call.
        auto action = rightAction;
        action();
    } else {
        closeLayer();
    }
}

// A null node or one that is not a LabelProtocol fails the cast and is left unchanged.
void UniversalAttentionLayer::setText(eng::Node* label, const std::string& text) {
    if (auto* l = dynamic_cast<eng::LabelProtocol*>(label)) l->setString(text);
}

void UniversalAttentionLayer::setDescription(const std::string& text) { setText(description_, text); }
void UniversalAttentionLayer::setLeftButtonTxt(const std::string& text) { setText(leftLabel_, text); }
void UniversalAttentionLayer::setRightButtonTxt(const std::string& text) { setText(rightLabel_, text); }
