#pragma once
#include <string>
#include <vector>

#include "data/AchieveNodeDict.h"
#include "engine/widgets/TableViewDataSource.h"
#include "ui/DialogLayer.h"
#include "ui/DialogLayerDelegate.h"

namespace eng {
class MenuItemSprite;
class Node;
class Sprite;
}  // namespace eng
class CustomLabel;
class DialogTableView;
class HorizontalProgressBar;
class ScaleSpriteMenuItem;
class StrokeLabel;

// The player's profile: avatar, name, level and experience, coins, cash and power-ups with
// their "+" buttons, the current city's collection progress, the ways to the collections
// and achievements, and the lifetime statistics in a fixed order. It opens the avatar
// chooser and the name editor, hears their changes and passes every change on to its own
// delegate (the HUD).
class ProfileLayer : public DialogLayer, public eng::TableViewDataSource, public DialogLayerDelegate {
public:
    static constexpr int kStatNameTag = 1000;
    static constexpr int kStatValueTag = 1001;
    // The statistics rows: row r shows the achievement at this position of the keys.
    static constexpr int kRowOrder[] = {8, 7, 9, 15, 0, 5, 14, 6, 13, 2, 4, 3, 1, 11, 12, 10, 17, 16, 20, 19, 18};

    enum ButtonTag {
        kCoinsPlus = 1,
        kCashPlus,
        kPowerUpPlus,
        kCollectsButton,
        kAchieveButton,
        kNameButton,
        kPencilButton
    };

    // The player's achievements and the city whose collection is shown (1 to 10).
    static ProfileLayer* create(const AchieveNodeDict& dict, int curIndex);
    virtual bool initWithDict(const AchieveNodeDict& dict, int curIndex);

    // Rewrites the balances, level, experience and collection progress.
    void updateDatas();
    // The name label on `parent`, if the player has a name.
    void makeNameLabel(eng::Node* parent);

    void buyCoins();
    void buyCashs();
    void buyPowerUps();
    void collectsButton();
    void achievementsButton();
    void changeAvatarButton();
    void changeName();

    void gameDataChanged(DialogLayer* dialog) override;
    void dialogLayerClosed(DialogLayer* dialog) override;

    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(eng::TableView* table) override;

    // The key positions the rows show: the order above without the positions the record
    // has no achievement for, at most 21 rows.
    const std::vector<int>& getRowKeys() const { return rowKeys_; }

    virtual HorizontalProgressBar* getExpProgress() const { return ExpProgress_; }
    virtual CustomLabel* getExpLabel() const { return ExpLabel_; }
    virtual CustomLabel* getLevelLabel() const { return LevelLabel_; }
    virtual CustomLabel* getCoinsLabel() const { return CoinsLabel_; }
    virtual CustomLabel* getCashLabel() const { return CashLabel_; }
    virtual CustomLabel* getPUCountLabel() const { return PUCountLabel_; }
    virtual CustomLabel* getCurCollects() const { return CurCollects_; }
    virtual eng::MenuItemSprite* getAvatarItem() const { return AvatarItem_; }
    virtual int getCurIndex() const { return CurIndex_; }
    virtual StrokeLabel* getNameLabel() const { return NameLabel_; }
    const AchieveNodeDict& getAcDict() const { return AcDict_; }
    const std::vector<std::string>& getDictKeys() const { return DictKeys_; }
    DialogTableView* getTable() const { return Table_; }
    ScaleSpriteMenuItem* getButton(ButtonTag tag) const;
    eng::Sprite* getBackground() const { return background_; }

protected:
    ProfileLayer() = default;

private:
    void addButton(const char* picture, eng::Vec2 at, ButtonTag tag, void (ProfileLayer::*action)(), float scale = 1);
    void showAvatar();
    void fitExpLabel();
    void fitOnButton(CustomLabel* label, float fontSize);
    void fitNameLabel();
    // Opens a dialog over this one, reporting here.
    void openOver(DialogLayer* dialog);

    AchieveNodeDict AcDict_;
    std::vector<std::string> DictKeys_;
    std::vector<int> rowKeys_;
    int CurIndex_ = 1;
    // As wide as the statistics panel in the frame, not the frame's whole right half.
    eng::Size cellSize_{204, 35.2f};
    // The width of a profile button's face right of its icon.
    static constexpr float kButtonWordsRoom = 54;
    // Children of the background.
    eng::Sprite* background_ = nullptr;
    eng::Sprite* star_ = nullptr;
    HorizontalProgressBar* ExpProgress_ = nullptr;
    CustomLabel* ExpLabel_ = nullptr;
    CustomLabel* LevelLabel_ = nullptr;
    CustomLabel* CoinsLabel_ = nullptr;
    CustomLabel* CashLabel_ = nullptr;
    CustomLabel* PUCountLabel_ = nullptr;
    CustomLabel* CurCollects_ = nullptr;
    eng::MenuItemSprite* AvatarItem_ = nullptr;
    StrokeLabel* NameLabel_ = nullptr;
    DialogTableView* Table_ = nullptr;
    std::vector<std::pair<ButtonTag, ScaleSpriteMenuItem*>> buttons_;
};
