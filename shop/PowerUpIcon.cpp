/*
 * Fills one cell of the icon row. init(slot) discards the old pieces, builds backing, picture and
 * number badge for the slot's power-up, and ends by writing the count owned from the player's
 * data.
 */
#include "shop/PowerUpIcon.h"

#include "data/DataManager.h"
#include "engine/render/Sprite.h"
#include "shop/PowerUpStoreIcons.h"
#include "ui/CustomLabel.h"
#include "ui/DialogChrome.h"

bool PowerUpIcon::init(int slot) {
    slot_ = slot;
    // A reused cell shows another power-up: its pieces are made again for it.
    removeAllChildrenWithCleanup(true);
    // The removed children must not be reached through the old pointers; if building stops early,
    // showCount finds a null label and does nothing.
    backing_ = nullptr;
    count_ = nullptr;
    const PowerUpInfo& info = PowerUpStoreIcons::at(slot);
    backing_ = DialogChrome::addPicture(this, powerUpTierFrame(info.tier), {kSize / 2, kSize / 2}, 0);
    if (!backing_) return false;
    const eng::Size b = backing_->getContentSize();
    DialogChrome::addPicture(backing_, info.icon, {b.width / 2, b.height / 2}, 0);
    const eng::Vec2 corner(b.width - 6, b.height - 6);
    DialogChrome::addPicture(backing_, "UIPowerUp_NumBk.png", corner, 1);
    count_ = DialogChrome::addLabel(backing_, "0", 12, CustomLabel::AardvarkBold, corner, 2);
    if (!count_) return false;
    // Slot 3 gives tag 103.
    count_->setTag(kCountTagBase + slot);
    showCount(DataManager::sharedDataManager()->getMyData()->getPUCountByKey(info.key));
    return true;
}

void PowerUpIcon::showCount(int count) {
    // A negative count leaves the number shown as it was.
    if (count_ && count >= 0) count_->setString(std::to_string(count));
}
