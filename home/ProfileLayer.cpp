/*
 * Builds the profile dialog and keeps it current while dialogs opened over it change the player's
 * record. initWithDict lays everything out on one background picture, then updateDatas writes the
 * real numbers over the placeholder texts. Dialogs go through openOver, which makes this layer
 * their delegate, so their changes arrive in gameDataChanged, are redrawn here and then passed on
 * to the profile's own delegate. The statistics table reads its rows through rowKeys_, DictKeys_
 * and AcDict_, which are therefore filled before the table is made.
 */
#include "home/ProfileLayer.h"

#include <cstdio>
#include <new>

#include "data/DataManager.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/MenuItemSprite.h"
#include "engine/render/Sprite.h"
#include "engine/text/LabelTTF.h"
#include "engine/widgets/TableViewCell.h"
#include "home/AchieveLayer.h"
#include "home/ChangeAvatarLayer.h"
#include "home/CollectsLayer.h"
#include "home/HudLayer.h"
#include "home/InputNameLayer.h"
#include "shop/BuyPowerUpLayer.h"
#include "shop/ShopLayer.h"
#include "ui/CustomLabel.h"
#include "ui/DialogChrome.h"
#include "ui/DialogMenu.h"
#include "ui/DialogTableView.h"
#include "ui/HorizontalProgressBar.h"
#include "ui/ScaleSpriteMenuItem.h"
#include "ui/StrokeLabel.h"
#include "ui/TextPlate.h"
#include "ui/UiServices.h"

namespace {

// Counted from the array itself, so adding or removing a row position needs no second change here.
constexpr int kRows = static_cast<int>(sizeof ProfileLayer::kRowOrder / sizeof ProfileLayer::kRowOrder[0]);

// Fetched again at each use rather than stored, so the name and avatar come from the manager's
// current record.
GameData* record() { return DataManager::sharedDataManager()->getMyData(); }

std::string avatarPicture(int index) { return "Avatar_" + std::to_string(index) + ".png"; }

std::string number(int n) { return std::to_string(n); }

}  // namespace

// A failed allocation gives null, and the test of l keeps initWithDict from being called on it.
ProfileLayer* ProfileLayer::create(const AchieveNodeDict& dict, int curIndex) {
    auto* l = new (std::nothrow) ProfileLayer();
    return eng::finishCreate(l, l && l->initWithDict(dict, curIndex));
}

// The order matters: the background comes first because addButton places its buttons on it, the
// name and pencil buttons come before makeNameLabel, which measures them, and updateDatas comes
// last because it writes to labels made on the way.
bool ProfileLayer::initWithDict(const AchieveNodeDict& dict, int curIndex) {
    if (!DialogLayer::init()) return false;
    setDialogType(1);
    AcDict_ = dict;
    DictKeys_ = dict.keys();
    CurIndex_ = curIndex;
    // Positions past the record's achievements are skipped, so no row reads past the keys.
    for (int r = 0; r < kRows; ++r) {
        // With 15 keys, positions 15 to 20 drop out and 15 rows remain; the order then starts 8,
        // 7, 9, 0, so later rows move up and leave no gap.
        if (static_cast<size_t>(kRowOrder[r]) < DictKeys_.size()) rowKeys_.push_back(kRowOrder[r]);
    }

    const eng::Size win = eng::Director::getInstance()->getWinSize();
    background_ = DialogChrome::addPicture(this, "ProfileLayer_Bk.png", {win.width / 2, win.height / 2}, 0);
    if (!background_) return false;
    eng::Sprite* bg = background_;
    auto at = [bg](float fx, float fy) { return DialogChrome::at(bg, fx, fy); };
    const char* font = CustomLabel::AardvarkBold;

    // On the frame's corner rather than over the first statistics row.
    DialogChrome::addButton(bg, "UIPowerUp_Close.png", at(0.955f, 0.94f), 4, [this] { closeLayer(); });

    addButton("buttonAdd.png", at(0.452f, 0.316f), kCoinsPlus, &ProfileLayer::buyCoins, 0.9f);
    addButton("buttonAdd.png", at(0.452f, 0.206f), kCashPlus, &ProfileLayer::buyCashs, 0.9f);
    addButton("buttonAdd.png", at(0.452f, 0.095f), kPowerUpPlus, &ProfileLayer::buyPowerUps, 0.9f);
    // The zeros here and in the labels below are placeholders until updateDatas runs at the end of
    // this method.
    CoinsLabel_ = DialogChrome::addLabel(bg, "0", 15, font, at(0.268f, 0.311f), 3);
    CashLabel_ = DialogChrome::addLabel(bg, "0", 15, font, at(0.268f, 0.201f), 3);
    // In the column of the coins and cash, on its own plate.
    PUCountLabel_ = DialogChrome::addLabel(bg, "0", 15, font, at(0.268f, 0.09f), 3);

    addButton("ProfileLayer_Collects.png", at(0.171f, 0.47f), kCollectsButton, &ProfileLayer::collectsButton);
    addButton("ProfileLayer_Achievement.png", at(0.403f, 0.47f), kAchieveButton, &ProfileLayer::achievementsButton);
    // Each button's words sit on its part right of the icon, so they stay on their own button.
    // White on the orange button reads only on a plate.
    CustomLabel* collections = DialogChrome::addLabel(bg, "Collections", 10, font, at(0.206f, 0.515f), 3);
    fitOnButton(collections, 10);
    TextPlate::under(collections);
    CurCollects_ = DialogChrome::addLabel(bg, "0/0", 15, font, at(0.206f, 0.435f), 3);
    TextPlate::under(CurCollects_);
    fitOnButton(DialogChrome::addLabel(bg, "Achievements", 10, font, at(0.438f, 0.47f), 3), 10);

    DialogChrome::addPicture(bg, "ProfileLayer_UserBk.png", at(0.108f, 0.703f), 1);
    const std::string avatar = avatarPicture(record()->getAvatarIndex());
    // Two sprites of the same picture, one for the normal and one for the selected state;
    // showAvatar later replaces both, so the two states keep showing the same avatar.
    AvatarItem_ = eng::MenuItemSprite::create(eng::Sprite::createWithName(avatar), eng::Sprite::createWithName(avatar));
    if (AvatarItem_) {
        AvatarItem_->setCallback([this](eng::Ref*) { changeAvatarButton(); });
        DialogMenu* menu = DialogMenu::create();
        menu->setPosition(at(0.108f, 0.704f));
        menu->addChild(AvatarItem_);
        bg->addChild(menu, 2);
    }
    addButton("ProfileLayer_ChangeName.png", at(0.344f, 0.788f), kNameButton, &ProfileLayer::changeName);
    // The pencil at the end of the name plate edits the name too.
    addButton("ProfileLayer_Change.png", at(0.46f, 0.785f), kPencilButton, &ProfileLayer::changeName);

    // Kept in a member because fitExpLabel measures how much of the bar the star covers.
    star_ = DialogChrome::addPicture(bg, "ProfileLayer_Star.png", at(0.42f, 0.665f), 3);
    LevelLabel_ = DialogChrome::addLabel(bg, "0", 17, font, at(0.42f, 0.665f), 4);
    ExpProgress_ = HorizontalProgressBar::create(eng::Sprite::createWithName("ProfileLayer_PreBk.png"));
    if (ExpProgress_) {
        ExpProgress_->setPosition(at(0.343f, 0.655f));
        bg->addChild(ExpProgress_, 1);
    }
    DialogChrome::addPicture(bg, "ProfileLayer_PreUp.png", at(0.343f, 0.655f), 2);
    ExpLabel_ = DialogChrome::addLabel(bg, "0/0", 12, font, at(0.3f, 0.653f), 3);
    // updateDatas writes to these six labels without testing them, so the dialog must not open
    // without one. The star, the bar and the avatar may be missing: the code that uses them later
    // tests for that.
    if (!CoinsLabel_ || !CashLabel_ || !PUCountLabel_ || !CurCollects_ || !LevelLabel_ || !ExpLabel_) return false;

    // Seven rows of 35.2 points make a view 246.4 points high; the remaining rows are reached by
    // scrolling.
    Table_ = DialogTableView::create(this, {cellSize_.width, 7 * cellSize_.height});
    if (!Table_) return false;
    Table_->setDirection(eng::ScrollView::Direction::Vertical);
    Table_->setVerticalFillOrder(eng::TableView::VerticalFillOrder::TopDown);
    Table_->setPosition(at(0.505f, 0.04f));
    bg->addChild(Table_, 1);
    Table_->reloadData();

    makeNameLabel(bg);
    updateDatas();
    return true;
}

// Turns a member function into the button's callback and registers the button under its tag. If
// the button cannot be made, or the menu's first child is no ScaleSpriteMenuItem, nothing is
// registered and getButton gives nullptr for that tag.
void ProfileLayer::addButton(const char* picture, eng::Vec2 at, ButtonTag tag, void (ProfileLayer::*action)(),
                             float scale) {
    DialogMenu* menu = DialogChrome::addButton(background_, picture, at, 3, [this, action] { (this->*action)(); });
    if (!menu) return;
    auto* item = dynamic_cast<ScaleSpriteMenuItem*>(menu->getChildren().front());
    if (!item) return;
    item->setScale(scale);
    item->setTag(tag);
    buttons_.emplace_back(tag, item);
}

ScaleSpriteMenuItem* ProfileLayer::getButton(ButtonTag tag) const {
    for (const auto& b : buttons_) {
        if (b.first == tag) return b.second;
    }
    return nullptr;
}

// Called at opening and again after a name edit. It does nothing while the name is empty or once a
// label exists, so a player without a name gets the label with the first name entered, and never a
// second one.
void ProfileLayer::makeNameLabel(eng::Node* parent) {
    const std::string& name = record()->getUserName();
    if (name.empty() || NameLabel_ || !parent) return;
    eng::LabelTTF* label = eng::LabelTTF::create(name, "AardvarkBold.ttf", 12, {200, 40}, eng::TextHAlignment::Left,
                                                 eng::TextVAlignment::Center);
    if (!label) return;
    NameLabel_ = StrokeLabel::create(label, 1, {0, 0, 0});
    if (!NameLabel_) return;
    NameLabel_->setAnchorPoint({0, 0.5f});
    // The anchor is the left middle, so moving left by 100, half the 200-point box, centres the
    // box on 0.43 of the parent. fitNameLabel then replaces x but keeps this height.
    NameLabel_->setPosition(DialogChrome::at(parent, 0.43f, 0.78f) - eng::Vec2(100, 0));
    parent->addChild(NameLabel_, 3);
    fitNameLabel();
}

// Must run again after each change of the text. The text is measured on the inner label while the
// scale is set on the outer one, so repeated calls do not shrink it further and a shorter name
// returns to full size.
void ProfileLayer::fitNameLabel() {
    // The name's box is wider than its plate and would reach over the statistics: the text
    // starts on the plate and a long name shrinks to end before the pencil.
    ScaleSpriteMenuItem* plate = getButton(kNameButton);
    if (!NameLabel_ || !plate || !plate->getParent()) return;
    // The position is taken from the button's parent, the menu that was placed on the background,
    // to get background coordinates. For a plate 200 wide at x 170 the text starts at 170 - 100 +
    // 8 = 78; a pencil 20 wide at x 230 leaves 230 - 10 - 78 = 142, so a name 160 wide is scaled
    // by 142 / 160, about 0.89.
    const eng::Vec2 centre = plate->getParent()->getPosition();
    const float plateLeft = centre.x - plate->getContentSize().width / 2 + 8;
    float room = plate->getContentSize().width - 16;
    if (ScaleSpriteMenuItem* pencil = getButton(kPencilButton)) {
        room = pencil->getParent()->getPositionX() - pencil->getContentSize().width / 2 - plateLeft;
    }
    NameLabel_->setPosition(plateLeft, NameLabel_->getPositionY());
    const float wide = NameLabel_->getLabel()->getTextRect().size.width;
    NameLabel_->setScale(wide > room && room > 0 ? room / wide : 1.0f);
}

// Safe to repeat at any change, since it sets whole values and adds nothing up. It needs the
// labels that initWithDict insists on.
void ProfileLayer::updateDatas() {
    DataManager* manager = DataManager::sharedDataManager();
    GameData* data = manager->getMyData();
    CoinsLabel_->setString(number(manager->getMyInfo()->getTotalCoins()));
    CashLabel_->setString(number(manager->getMyInfo()->getTotalCashs()));
    PUCountLabel_->setString(number(data->getTotalPUCount()));

    const int level = data->getCurLevel();
    const int exp = data->getExperiences();
    LevelLabel_->setString(number(level));
    char text[50];
    std::snprintf(text, sizeof text, "%d /%d", exp, data->getNeededExpForLevel(level + 1));
    ExpLabel_->setString(text);
    // Has to follow setString, because it measures the width of the new text.
    fitExpLabel();
    // The label shows total experience, the bar the share within the level. If this level starts
    // at 300, the next at 500 and the span is 200, then 350 experience reads "350 /500" and fills
    // (350 - 300) / 200 = 25 percent. A span of zero would divide by zero, so the bar is then left
    // as it is.
    const int within = data->getNeededExpInLevel(level);
    if (ExpProgress_ && within > 0) {
        ExpProgress_->setPercentage(static_cast<float>(exp - data->getNeededExpForLevel(level)) /
                                    static_cast<float>(within) * 100.0f);
    }

    // An index without a city gives null, and the label then reads "0/0".
    GameTheme* city = data->getThemeByIndex(CurIndex_);
    std::snprintf(text, sizeof text, "%d/%d", city ? city->getCollectsCount() : 0,
                  city ? city->getNeededCollectsCount() : 0);
    CurCollects_->setString(text);
}

// Shrinks a label that is too wide and leaves others alone; null is accepted, so the result of
// addLabel can be passed straight in. With a natural scale of 0.5 and a content width of 135 the
// words would be 67.5 wide, so the scale becomes 0.5 * 54 / 67.5 = 0.4 and they fill exactly 54.
void ProfileLayer::fitOnButton(CustomLabel* label, float fontSize) {
    if (!label) return;
    const float natural = CustomLabel::scaleFor(CustomLabel::AardvarkBold, fontSize);
    const float wide = natural * label->getContentSize().width;
    if (wide > kButtonWordsRoom) label->setScale(natural * kButtonWordsRoom / wide);
}

void ProfileLayer::fitExpLabel() {
    // The level star covers the bar's right end: the numbers stay on the part left of it.
    if (!ExpProgress_ || !star_) return;
    // For a bar 120 wide at x 200 and a star 40 wide at x 250, the free part runs from 144 to 230:
    // room is 86 and the label goes to x 187.
    const float barLeft = ExpProgress_->getPositionX() - ExpProgress_->getContentSize().width / 2 + 4;
    const float starLeft = star_->getPositionX() - star_->getContentSize().width / 2;
    const float room = starLeft - barLeft;
    if (room <= 0) return;
    const float natural = CustomLabel::scaleFor(CustomLabel::AardvarkBold, 12);
    const float wide = natural * ExpLabel_->getContentSize().width;
    // The natural scale is set again when the text fits, because an earlier, longer text may have
    // left the label shrunk.
    ExpLabel_->setScale(wide > room ? natural * room / wide : natural);
    ExpLabel_->setPositionX(barLeft + room / 2);
}

void ProfileLayer::showAvatar() {
    if (!AvatarItem_) return;
    const std::string avatar = avatarPicture(record()->getAvatarIndex());
    // Each state is replaced only if its new sprite could be made; otherwise the old picture
    // stays.
    if (eng::Sprite* normal = eng::Sprite::createWithName(avatar)) AvatarItem_->setNormalImage(normal);
    if (eng::Sprite* selected = eng::Sprite::createWithName(avatar)) AvatarItem_->setSelectedImage(selected);
}

// The delegate is set before the dialog is shown, so no report from it is missed. A dialog that
// could not be created is ignored.
void ProfileLayer::openOver(DialogLayer* dialog) {
    if (!dialog) return;
    dialog->setDelegate(this);
    dialog->showTheDialog();
}

// The isClosing test, repeated in the other button actions, keeps a tap during closing from
// opening a dialog that would report to a profile on its way out.
void ProfileLayer::buyCoins() {
    if (!isClosing()) openOver(ShopLayer::create(kShopCoins));
}

void ProfileLayer::buyCashs() {
    if (!isClosing()) openOver(ShopLayer::create(kShopCash));
}

void ProfileLayer::buyPowerUps() {
    if (!isClosing()) openOver(BuyPowerUpLayer::create());
}

void ProfileLayer::collectsButton() {
    if (isClosing()) return;
    // The cast gives null when the profile has no delegate or one that is not a HudLayer, and that
    // null is passed on.
    openOver(CollectsLayer::create(dynamic_cast<HudLayer*>(getDelegate()), CurIndex_));
}

void ProfileLayer::achievementsButton() {
    if (isClosing()) return;
    openOver(AchieveLayer::create(AcDict_));
}

void ProfileLayer::changeAvatarButton() {
    if (isClosing()) return;
    UiServices::get().playGameEffcet("click.wav");
    openOver(ChangeAvatarLayer::create(record()->getAvatarIndex()));
}

void ProfileLayer::changeName() {
    if (isClosing()) return;
    UiServices::get().playGameEffcet("click.wav");
    openOver(InputNameLayer::create(record()->getUserName()));
}

// The dialog's type decides what is redrawn: a new avatar or name needs its own step, while the
// numbers and the table are refreshed for every dialog.
void ProfileLayer::gameDataChanged(DialogLayer* dialog) {
    if (dynamic_cast<ChangeAvatarLayer*>(dialog)) {
        showAvatar();
    } else if (dynamic_cast<InputNameLayer*>(dialog)) {
        if (NameLabel_) {
            NameLabel_->setString(record()->getUserName());
            fitNameLabel();
        } else {
            makeNameLabel(background_);
        }
    }
    // A claim in the collections or achievements opened from here changes the numbers too.
    updateDatas();
    if (Table_) Table_->reloadData();
    // Passes on this layer, not the inner dialog, so the owner hears of the change as the
    // profile's.
    if (DialogLayerDelegate* d = getDelegate()) d->gameDataChanged(this);
}

void ProfileLayer::dialogLayerClosed(DialogLayer* dialog) {
    // The achievements report here so the profile can refresh; the HUD still has to hear
    // that they closed, to show or hide its marker.
    if (dynamic_cast<AchieveLayer*>(dialog)) {
        // Here the achievements dialog itself is passed on, so the receiver can tell it from the
        // profile closing. Other dialogs' closing is not forwarded.
        if (DialogLayerDelegate* d = getDelegate()) d->dialogLayerClosed(dialog);
    }
}

eng::Size ProfileLayer::cellSizeForTable(eng::TableView*) { return cellSize_; }

unsigned ProfileLayer::numberOfCellsInTableView(eng::TableView*) { return static_cast<unsigned>(rowKeys_.size()); }

// A reused cell already has its plate and labels, so these are built only for a new one. The texts
// are set in both cases, since a reused cell still shows its former row.
eng::TableViewCell* ProfileLayer::tableCellAtIndex(eng::TableView* table, unsigned idx) {
    eng::TableViewCell* cell = table->dequeueCell();
    if (!cell) {
        cell = eng::TableViewCell::create();
        const float h = cellSize_.height;
        // The row's plate is drawn wider than the statistics panel leaves room for.
        if (eng::Sprite* plate =
                DialogChrome::addPicture(cell, "ProfileLayer_CellBk.png", {cellSize_.width / 2, h / 2}, 0))
            plate->setScaleX(cellSize_.width / plate->getContentSize().width);
        if (CustomLabel* name = DialogChrome::addLabel(cell, "", 10, CustomLabel::AardvarkBold, {6, h / 2}, 1)) {
            name->setAnchorPoint({0, 0.5f});
            name->setTag(kStatNameTag);
        }
        if (CustomLabel* value =
                DialogChrome::addLabel(cell, "0", 12, CustomLabel::AardvarkBold, {cellSize_.width - 40, h / 2}, 1)) {
            value->setTag(kStatValueTag);
        }
    }
    AchieveNode* node = nullptr;
    // Three steps lead to the achievement: with a full record, row 0 has rowKeys_[0] = 8, which
    // picks DictKeys_[8], and that key is looked up in AcDict_.
    if (idx < rowKeys_.size()) node = AcDict_.find(DictKeys_[static_cast<size_t>(rowKeys_[idx])]);
    auto* name = dynamic_cast<CustomLabel*>(cell->getChildByTag(kStatNameTag));
    auto* value = dynamic_cast<CustomLabel*>(cell->getChildByTag(kStatValueTag));
    // Without an achievement both texts are emptied, which also clears what a reused cell showed
    // before.
    if (name) name->setString(node ? node->getName() : "");
    if (value) value->setString(node ? number(node->getGeneralValue()) : "");
    return cell;
}
