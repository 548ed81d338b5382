#pragma once
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"
#include "round/GameQueue.h"

class CustomLabel;
class Player;
class RoundInfoDelegate;
class StrokeLabel;
namespace eng {
class Sprite;
}

// The bingo ranking inside the round info panel: rows 1 to 3 are fixed and show what those
// places pay, filled with the name of whoever takes them; rows 4 and 5 show the last two
// bingos after the third, the older sliding up as a new one comes. Every 3 s all rows
// switch between the names and the rewards.
class ShowBingoedLayer : public eng::Node {
public:
    // One row: its place, then either the name or the cash and coins it pays. Anchored at
    // its centre, the anchor counting for position.
    class RankItem : public eng::Node {
    public:
        ENG_CREATE_FUNC(RankItem)
        bool init() override;
        // Centres the place, the name and the rewards vertically in the row.
        void setContentSize(const eng::Size& size) override;

        virtual void setRewards(int coins, int cash);
        virtual void setPlace(int place);
        virtual void setName(const std::string& name);
        // Names shown (true) or rewards shown (false).
        virtual void showNames(bool names);

        int getPlace() const { return place_; }
        int getCoins() const { return coins_; }
        int getCash() const { return cash_; }
        CustomLabel* getPlaceLabel() const { return placeLabel_; }
        StrokeLabel* getNameLabel() const { return nameLabel_; }
        eng::Node* getRewardsNode() const { return rewardsNode_; }
        CustomLabel* getCashLabel() const { return cashLabel_; }
        CustomLabel* getCoinLabel() const { return coinLabel_; }

        static constexpr const char* kNoName = "- - - - - - - - -";

    protected:
        RankItem() = default;

    private:
        // Children of the row, so kept alive by it.
        CustomLabel* placeLabel_ = nullptr;
        StrokeLabel* nameLabel_ = nullptr;
        eng::Node* rewardsNode_ = nullptr;
        eng::Sprite* cashPicture_ = nullptr;
        CustomLabel* cashLabel_ = nullptr;
        eng::Sprite* coinPicture_ = nullptr;
        CustomLabel* coinLabel_ = nullptr;
        int place_ = 0;
        int coins_ = 0;
        int cash_ = 0;
    };

    static ShowBingoedLayer* create(const eng::Size& size);
    virtual bool initWithSize(const eng::Size& size);

    // Keeps the round loop (not owned) and builds the three fixed rows priced for its city
    // and base factor.
    virtual void setGameLayer(RoundInfoDelegate* gameLayer);
    virtual void loadRankRewardsLabel();
    // `player` took bingo number `place`.
    virtual void getANewPlayer(Player* player, int place);
    void update(float dt) override;

    virtual const eng::Size& getVSize() const { return vSize_; }
    virtual void setVSize(const eng::Size& size) { vSize_ = size; }
    virtual GameQueue* getPlayersQuene() const { return playersQuene_.get(); }
    virtual void setPlayersQuene(GameQueue* queue) { playersQuene_ = queue; }

    const std::vector<RankItem*>& getFixedRows() const { return fixedRows_; }
    // The rows of the last two bingos after the third, oldest first.
    std::vector<RankItem*> getQueuedRows() const;
    bool isShowingNames() const { return showNames_; }
    // The centre of row k (1-based).
    eng::Vec2 rowCentre(int k) const;

    static constexpr float kRowHeight = 15;
    static constexpr float kSwitchSeconds = 3;
    static constexpr float kSlideSeconds = 0.2f;

protected:
    ShowBingoedLayer() = default;

private:
    RankItem* makeRow(int place);
    // Takes a row that shrank away off the panel, keeping it for a later bingo.
    void retireRow(RankItem* row);
    int themeIndex() const;

    eng::Size vSize_;
    eng::RefPtr<GameQueue> playersQuene_;
    // Children of the panel, so kept alive by it.
    std::vector<RankItem*> fixedRows_;
    // Rows that left the panel, shown again for later bingos instead of built anew.
    std::vector<eng::RefPtr<RankItem>> spareRows_;
    RoundInfoDelegate* gameLayer_ = nullptr;
    bool showNames_ = false;
    double elapsed_ = 0;
};
