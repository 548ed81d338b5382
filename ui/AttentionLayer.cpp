/*
 * Builds the dialog that asks whether to leave the round and turns its buttons into calls on the
 * delegate. init hangs the pictures, buttons and labels on one background, and the two handlers
 * play the click sound and close the layer. Just the Leave handler sends gameDataChanged, which is
 * how the delegate tells the answers apart.
 */
#include "ui/AttentionLayer.h"

#include "engine/core/Director.h"
#include "engine/render/Sprite.h"
#include "ui/CustomLabel.h"
#include "ui/DialogChrome.h"
#include "ui/DialogMenu.h"
#include "ui/UiServices.h"

bool AttentionLayer::init() {
    if (!DialogLayer::init()) return false;
    setDialogType(2);
    eng::Size design = eng::Director::getInstance()->getWinSize();
    eng::Sprite* bg = DialogChrome::addPicture(this, "AttentionLayer_Bk.png", {design.width / 2, design.height / 2}, 1);
    if (!bg) return false;
    DialogChrome::addPicture(bg, "AttentionLayer_WordBk.png", DialogChrome::at(bg, 0.5f, 0.518f), 0);
    DialogChrome::addLabel(bg, "ATTENTION", 32, CustomLabel::AardvarkBold, DialogChrome::at(bg, 0.5f, 0.885f), 3);
    DialogChrome::addCloseButton(this, bg);
    // Enter answers with "Leave", Escape with the close button.
    if (DialogMenu* leave = DialogChrome::addButton(bg, "AttentionLayer_Leave.png", DialogChrome::at(bg, 0.26f, 0.142f),
                                                    2, [this] { leaveButton(); }))
        setDefaultItem(dynamic_cast<eng::MenuItem*>(leave->getChildren()[0]));
    // The captions are separate children of the background, placed at the same point as their
    // buttons and one z level higher. Moving a button means moving its caption too.
    leaveLabel_ =
        DialogChrome::addLabel(bg, "Leave", 20, CustomLabel::AardvarkBold, DialogChrome::at(bg, 0.26f, 0.142f), 3);
    DialogChrome::addButton(bg, "AttentionLayer_Cancel.png", DialogChrome::at(bg, 0.734f, 0.142f), 2,
                            [this] { cancelButton(); });
    cancelLabel_ =
        DialogChrome::addLabel(bg, "Cancel", 20, CustomLabel::AardvarkBold, DialogChrome::at(bg, 0.734f, 0.142f), 3);
    description_ =
        DialogChrome::addLabel(bg, "You will not get any of your rewards for this round if you leave now.Realy leave?",
                               -1, CustomLabel::Butter35, DialogChrome::at(bg, 0.5f, 0.6f), 3, 280);
    return description_ != nullptr;
}

void AttentionLayer::leaveButton() {
    UiServices::get().playGameEffcet("click.wav");
    // Told before closeLayer, because the delegate is handed this dialog and should get it while
    // it is still open.
    if (getDelegate()) getDelegate()->gameDataChanged(this);
    closeLayer();
}

void AttentionLayer::cancelButton() {
    UiServices::get().playGameEffcet("click.wav");
    closeLayer();
}
