/*
 * Lets the player pick an avatar and writes the pick to the record when OK is pressed. The state
 * everything turns on is chosen_: initWithIndex seeds it, chooseAvatar changes it,
 * tableCellAtIndex draws the mark from it and okButton compares it with the record. Cells count
 * from 0 and avatars from 1, so each crossing between the two adds one. A touch changes only
 * chosen_; the record stays as it was until okButton runs.
 */
#include "home/ChangeAvatarLayer.h"

#include <new>
#include <string>

#include "data/DataManager.h"
#include "engine/core/Director.h"
#include "engine/render/Sprite.h"
#include "engine/widgets/TableViewCell.h"
#include "ui/DialogChrome.h"
#include "ui/DialogMenu.h"
#include "ui/DialogTableView.h"
#include "ui/ScaleSpriteMenuItem.h"
#include "ui/UiServices.h"

ChangeAvatarLayer* ChangeAvatarLayer::create(int current) {
    auto* l = new (std::nothrow) ChangeAvatarLayer();
    return eng::finishCreate(l, l && l->initWithIndex(current));
}

bool ChangeAvatarLayer::initWithIndex(int current) {
    if (!DialogLayer::init()) return false;
    setDialogType(1);
    // Taken without a range check: a value outside 1 to 11 leaves no cell marked, and okButton
    // will not store it.
    chosen_ = current;
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    eng::Sprite* bg = DialogChrome::addPicture(this, "ChangeAavtar_Bk.png", {win.width / 2, win.height / 2}, 0);
    if (!bg) return false;
    auto at = [bg](float fx, float fy) { return DialogChrome::at(bg, fx, fy); };
    DialogChrome::addPicture(bg, "ChangeAavtar_Title.png", at(0.5f, 0.875f), 1);
    DialogMenu* ok = DialogChrome::addButton(bg, "ChangeAavtar_Ok.png", at(0.5f, 0.184f), 2, [this] { okButton(); });
    if (!ok) return false;
    okItem_ = dynamic_cast<ScaleSpriteMenuItem*>(ok->getChildren().front());
    setDefaultItem(okItem_);

    Table_ = DialogTableView::create(this, {372, 77});
    if (!Table_) return false;
    Table_->setDirection(eng::ScrollView::Direction::Horizontal);
    Table_->setTableDelegate(this);
    Table_->setPosition(at(0.032f, 0.351f));
    bg->addChild(Table_, 1);
    Table_->reloadData();
    return true;
}

eng::Size ChangeAvatarLayer::cellSizeForTable(eng::TableView*) { return cellSize_; }

unsigned ChangeAvatarLayer::numberOfCellsInTableView(eng::TableView*) { return kAvatarCount; }

eng::TableViewCell* ChangeAvatarLayer::tableCellAtIndex(eng::TableView* table, unsigned idx) {
    eng::TableViewCell* cell = table->dequeueCell();
    if (!cell) cell = eng::TableViewCell::create();
    // A reused cell still holds the pictures of the avatar it showed before; left in place, an old
    // selection mark would turn up on another avatar.
    cell->removeAllChildrenWithCleanup(true);
    const int avatar = static_cast<int>(idx) + 1;
    const eng::Vec2 centre(cellSize_.width / 2, cellSize_.height / 2);
    if (eng::Sprite* a = DialogChrome::addPicture(cell, "Avatar_" + std::to_string(avatar) + ".png", centre, 0)) {
        a->setTag(kAvatarTag);
    }
    if (avatar == chosen_) {
        if (eng::Sprite* s = DialogChrome::addPicture(cell, "Avatar_Selected.png", centre, 1)) s->setTag(kSelectedTag);
    }
    return cell;
}

void ChangeAvatarLayer::tableCellTouched(eng::TableView*, eng::TableViewCell* cell) {
    if (cell) chooseAvatar(static_cast<int>(cell->getIdx()) + 1);
}

void ChangeAvatarLayer::chooseAvatar(int index) {
    if (isClosing() || index < 1 || index > kAvatarCount) return;
    chosen_ = index;
    // The mark is drawn only while a cell is filled, so the table has to be refilled to move it.
    Table_->reloadData();
    UiServices::get().playGameEffcet("click.wav");
}

void ChangeAvatarLayer::okButton() {
    if (isClosing()) return;
    DataManager* manager = DataManager::sharedDataManager();
    GameData* data = manager->getMyData();
    // An unchanged or out of range choice skips the save and the delegate call, but the dialog
    // still closes below.
    if (chosen_ >= 1 && chosen_ <= kAvatarCount && chosen_ != data->getAvatarIndex()) {
        data->setAvatarIndex(chosen_);
        // Saved at once, as a new name is: quitting now keeps the new avatar.
        manager->saveDatas();
        if (DialogLayerDelegate* d = getDelegate()) d->gameDataChanged(this);
    }
    closeLayer();
}
