/*
 * Builds the purchase question and sees that its callback runs once. Buy and Cancel both end in
 * give(), while onExit() covers a dialog that leaves the scene by another way. They share answer_,
 * and whichever comes first empties it before calling, so the other finds nothing to do.
 */
#include "ui/TestPurchaseLayer.h"

#include <utility>

#include "engine/core/Director.h"
#include "engine/render/Sprite.h"
#include "platform/DesktopStore.h"
#include "ui/CustomLabel.h"
#include "ui/DialogChrome.h"
#include "ui/DialogMenu.h"
#include "ui/UiServices.h"

TestPurchaseLayer* TestPurchaseLayer::create(const std::string& title, const std::string& price,
                                             std::function<void(bool)> answer) {
    auto* p = new (std::nothrow) TestPurchaseLayer();
    // The nothrow new yields null when memory runs out, hence the test of p before the call.
    return eng::finishCreate(p, p && p->initWithItem(title, price, std::move(answer)));
}

bool TestPurchaseLayer::initWithItem(const std::string& title, const std::string& price,
                                     std::function<void(bool)> answer) {
    if (!DialogLayer::init()) return false;
    setDialogType(2);
    answer_ = std::move(answer);
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    eng::Sprite* bg = DialogChrome::addPicture(this, "DialogBg_normal.png", {win.width / 2, win.height / 2}, 1);
    if (!bg) return false;
    // Positions are given as fractions of the background, so the layout follows the picture's
    // size.
    auto at = [bg](float fx, float fy) { return DialogChrome::at(bg, fx, fy); };
    const char* font = CustomLabel::AardvarkBold;
    DialogChrome::addLabel(bg, "TEST PURCHASE", 26, font, at(0.5f, 0.885f), 3);
    DialogChrome::addCloseButton(this, bg);
    DialogChrome::addLabel(bg, title, 14, font, at(0.5f, 0.66f), 3, 400);
    if (CustomLabel* p = DialogChrome::addLabel(bg, price, 24, font, at(0.5f, 0.48f), 3)) p->setColor({251, 250, 130});
    DialogChrome::addLabel(bg, DesktopStore::kNoMoneyText, 12, font, at(0.5f, 0.345f), 3, 520);

    const eng::Vec2 right = at(0.734f, 0.142f);
    const eng::Vec2 left = at(0.26f, 0.142f);
    buyMenu_ = DialogChrome::addButton(bg, "UIButton_Green.png", right, 2, [this] { buyButton(); });
    DialogChrome::addLabel(bg, "Buy", 20, font, right, 3);
    if (buyMenu_) setDefaultItem(dynamic_cast<eng::MenuItem*>(buyMenu_->getChildren()[0]));
    cancelMenu_ = DialogChrome::addButton(bg, "UIButton_Green.png", left, 2, [this] { cancelButton(); });
    DialogChrome::addLabel(bg, "Cancel", 20, font, left, 3);
    // Both buttons are required; a label that could not be made does not fail the dialog.
    return buyMenu_ && cancelMenu_;
}

void TestPurchaseLayer::buyButton() { give(true); }

void TestPurchaseLayer::cancelButton() { give(false); }

void TestPurchaseLayer::give(bool buy) {
    // A press after the answer, for example during closing, makes no sound and has no effect.
    if (!answer_) return;
    UiServices::get().playGameEffcet("click.wav");
    // Cleared first: the answer may open other dialogs or drop this one.
    std::function<void(bool)> answer = std::exchange(answer_, {});
    // If closing runs onExit(), the emptied answer_ keeps it from sending false ahead of the real
    // answer.
    closeLayer();
    answer(buy);
}

void TestPurchaseLayer::onExit() {
    DialogLayer::onExit();
    // The member is emptied before the call, so a callback that leads back here cannot answer
    // twice.
    if (answer_) std::exchange(answer_, {})(false);
}
