/*
 * Builds a dialog with a close button and a vertical table that takes its rows from the layer
 * itself. The table asks for a row by index, and kDisplayOrder turns that index into an entry of
 * PowerUpConfig. The backing pictures and empty labels are made when a row is built; the icon and
 * the texts are set on every request and found again by their tags.
 */
#include "shop/WhatsPowersLayer.h"

#include "engine/core/Director.h"
#include "engine/render/Sprite.h"
#include "engine/widgets/TableViewCell.h"
#include "ui/CustomLabel.h"
#include "ui/DialogChrome.h"
#include "ui/DialogTableView.h"
#include "ui/StrokeLabelSequence.h"

namespace {
constexpr float kRowWidth = 343, kRowHeight = 46;
using Explanation = StrokeLabelSequence<CustomLabel>;
}  // namespace

bool WhatsPowersLayer::init() {
    if (!DialogLayer::init()) return false;
    setDialogType(2);
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    eng::Sprite* bg = DialogChrome::addPicture(this, "WhatsPowersLayer_Bk.png", {win.width / 2, win.height / 2}, 1);
    if (!bg) return false;
    DialogChrome::addButton(bg, "UIPowerUp_Close.png", DialogChrome::at(bg, 0.938f, 0.907f), 2,
                            [this] { closeLayer(); });
    // The view is 208 high and a row 46, so about four and a half rows show at once and the rest
    // scroll into view.
    table_ = DialogTableView::create(this, {kRowWidth, 208});
    if (!table_) return false;
    table_->setDirection(eng::ScrollView::Direction::Vertical);
    table_->setVerticalFillOrder(eng::TableView::VerticalFillOrder::TopDown);
    table_->setPosition(DialogChrome::at(bg, 0.036f, 0.053f));
    bg->addChild(table_, 3);
    table_->reloadData();
    return true;
}

eng::Size WhatsPowersLayer::cellSizeForTable(eng::TableView*) { return {kRowWidth, kRowHeight}; }

unsigned WhatsPowersLayer::numberOfCellsInTableView(eng::TableView*) { return kRowCount; }

eng::TableViewCell* WhatsPowersLayer::tableCellAtIndex(eng::TableView* table, unsigned idx) {
    // An index past the last row falls back to the entry of row 0 instead of reading outside the
    // array.
    const PowerUpInfo& p = PowerUpConfig[kDisplayOrder[idx < kRowCount ? idx : 0]];
    const float h = kRowHeight;
    // A row never shows another index's pieces: the row in use at idx, else a row from the
    // pool built anew (so that scrolling does not keep making rows), else a new one.
    eng::TableViewCell* row = table->cellAtIndex(idx);
    if (!row) {
        row = table->dequeueCell();
        if (row) {
            // A pooled row still carries the pieces of its former index, so it is emptied before
            // new ones go in.
            row->removeAllChildrenWithCleanup(true);
        } else {
            row = eng::TableViewCell::create();
        }
        DialogChrome::addPicture(row, "WhatsPowersLayer_CellBK.png", {kRowWidth / 2, h / 2}, 2);
        if (eng::Sprite* tier = DialogChrome::addPicture(row, powerUpTierFrame(p.tier), {30, h / 2}, 2)) {
            tier->setScale(0.67f);
        }
        if (CustomLabel* title = DialogChrome::addLabel(row, "", 15, CustomLabel::AardvarkBold, {65, 2 * h / 3}, 2)) {
            title->setAnchorPoint({0, 0.5f});
            title->setTag(kTitleTag);
        }
        if (Explanation* text = Explanation::create(1, CustomLabel::AardvarkBold, 10, 1, {0, 0, 0})) {
            text->setAnchorPoint({0, 0.5f});
            text->setPosition(65, h / 4);
            text->setTag(kTextTag);
            // The scale is set only while building, so it relies on pooled rows being rebuilt for
            // their new index.
            text->setScale(idx == 0 ? 0.9f : 1.0f);
            row->addChild(text, 2);
        }
    }
    // A row already in use at this index still has its icon; without the removal a second one
    // would be stacked on it.
    row->removeChildByTag(kIconTag);
    if (eng::Sprite* icon = DialogChrome::addPicture(row, p.icon, {30, h / 2}, 2)) {
        icon->setScale(0.67f);
        icon->setTag(kIconTag);
    }
    if (auto* title = dynamic_cast<CustomLabel*>(row->getChildByTag(kTitleTag))) title->setString(p.title);
    if (auto* text = dynamic_cast<Explanation*>(row->getChildByTag(kTextTag))) text->setString(p.description);
    return row;
}
