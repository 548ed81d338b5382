#pragma once
#include <string>
#include <vector>

#include "data/AchieveNodeDict.h"
#include "engine/widgets/TableViewDataSource.h"
#include "ui/DialogLayer.h"

namespace eng {
class Ref;
class TableViewCell;
}  // namespace eng
class AchieveNode;
class DialogTableView;

// The achievements list: each achievement with its three stars, its progress towards the
// next level and that level's rewards. Achievements with a level to claim come first (the
// order is fixed when the list opens); a claim pays once, and a watched video doubles it.
// The delegate (the HUD, or the profile) hears gameDataChanged after every claim.
class AchieveLayer : public DialogLayer, public eng::TableViewDataSource {
public:
    static constexpr int kMenuTagBase = 100;
    static constexpr int kClaimTag = 10;
    static constexpr int kVideoTag = 11;
    static constexpr int kNameTag = 1000;
    static constexpr int kExplainTag = 1001;
    static constexpr int kRewardsTag = 1002;
    static constexpr int kProgressTag = 1003;
    static constexpr int kStatusTag = 1004;
    static constexpr int kStarTagBase = 1010;  // + 1 to 3
    static constexpr int kParticleTag = 1020;

    // The player's achievements, key to node (the nodes are shared, not copied).
    static AchieveLayer* create(const AchieveNodeDict& dict);
    virtual bool initWithDict(const AchieveNodeDict& dict);

    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(eng::TableView* table) override;

    // The buttons of a row: the row is the tag of the button's menu minus 100.
    void claimButton(eng::Ref* item);
    void onTouchWatchVideo(eng::Ref* item);
    // Pays the claim waiting on `row` times factor; false (and the table reloaded) when
    // there is none, or while the list closes.
    bool claimRewardsWithFactor(int row, float factor);

    // The notice after a doubled claim: "You got ", then " %d", "+%d" and the word for
    // each of cash, coins and experience the single claim pays (ten pieces).
    static std::vector<std::string> doubledNoticePieces(int cash, int coins, int exp);
    // The rewards line of a row in ten pieces (numbers in pieces 2, 5 and 8); together they
    // read as AchieveNode::getRewardsString().
    static std::vector<std::string> rewardsPieces(const AchieveNode* node);

    const AchieveNodeDict& getAcDict() const { return AcDict_; }
    const std::vector<std::string>& getDictKeys() const { return DictKeys_; }
    DialogTableView* getTable() const { return Table_; }
    AchieveNode* nodeAtRow(int row) const;
    int getCelebrateRow() const { return celebrateRow_; }

protected:
    AchieveLayer() = default;

private:
    void fillCell(eng::TableViewCell* cell, int row);
    // Where a row's claim button stands, beside the video button or alone.
    eng::Vec2 claimPosition(bool withVideo) const;
    // The video's reward for `row`, made when the question was asked.
    void onVideoWatched(int row, eng::Ref* item);
    // claimRewardsWithFactor without the level-up, which the caller opens when it fits.
    bool payClaim(int row, float factor);
    void openLevelUpIfDue();

    AchieveNodeDict AcDict_;
    std::vector<std::string> DictKeys_;
    DialogTableView* Table_ = nullptr;  // child of the background
    eng::Size cellSize_;
    int celebrateRow_ = -1;
};
