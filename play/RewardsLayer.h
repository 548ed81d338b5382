#pragma once
#include <string>
#include <vector>

#include "data/GameTheme.h"
#include "engine/core/RefPtr.h"
#include "round/GameRewards.h"
#include "ui/DialogLayer.h"

namespace eng {
class Node;
class Ref;
}  // namespace eng
class ScaleSpriteMenuItem;

// What a round paid, shown after the round-over notice: experience, coins, cash, the pieces
// found, the best bingo position and the round's daubs and bingos, popping in group by
// group. The amounts were credited during the round; the only thing this screen pays is the
// reward-video bonus of one fifth, offered where a video is ready and today's allowance is
// not used up, once per screen.
class RewardsLayer : public DialogLayer {
public:
    // `collectionComplete`: the city holds all twelve pieces.
    static RewardsLayer* create(const GameRewards& rewards, bool collectionComplete, GameTheme* theme);
    virtual bool initWithRewards(const GameRewards& rewards, bool collectionComplete, GameTheme* theme);

    virtual GameTheme* getTheme() const { return Theme_.get(); }
    virtual void setTheme(GameTheme* theme) { Theme_ = theme; }
    virtual const GameRewards& getRewards() const { return Rewards_; }
    virtual void setRewards(const GameRewards& rewards) { Rewards_ = rewards; }
    virtual int getRewardCollectsNum() const { return RewardCollectsNum_; }
    virtual void setRewardCollectsNum(int n) { RewardCollectsNum_ = n; }

    using Group = std::vector<eng::Node*>;
    const Group& getXpArr() const { return XpArr_; }
    const Group& getCoinArr() const { return CoinArr_; }
    const Group& getCashArr() const { return CashArr_; }
    const Group& getCollectArr() const { return CollectArr_; }
    const Group& getBingosArr() const { return BingosArr_; }
    // The five groups in the order they pop in.
    std::vector<const Group*> getElementsArr() const {
        return {&XpArr_, &CoinArr_, &CashArr_, &CollectArr_, &BingosArr_};
    }
    ScaleSpriteMenuItem* getContinueItem() const { return continueItem_; }
    ScaleSpriteMenuItem* getVideoItem() const { return videoItem_; }

    // "0" for no bingo, else the English ordinal: 1st, 2nd, 3rd, 4th, 11th, 12th, 13th,
    // 21st, 22nd, 23rd, 101st, 111th ...
    static std::string getOrderString(int order);

    // Hides every group and pops them in at 0.4, 0.6, 0.8, 1.0 and 1.2 s.
    void show();
    void showAction(const Group& group);
    // Closes the screen; the opener hears dialogLayerClosed when it has gone.
    void continueButton();
    // Asks the player whether to watch the video; no video ready: the "no video" alert.
    void onTouchWatchVideo(eng::Ref* item);
    // The video was watched: credits a fifth more of the shown amounts, counts the video for
    // today, saves the record and shows the bonus beside each amount. Pays once.
    void payVideoBonus();
    bool isVideoBonusPaid() const { return videoBonusPaid_; }

    // The amount labels' tags.
    static constexpr int kXpTag = 10;
    static constexpr int kCoinTag = 11;
    static constexpr int kCashTag = 12;
    // The words of the video offer. The bonus is a fifth of what the round paid, so the
    // offer says that, not "double".
    static constexpr const char* kVideoOffer =
        "Do you want to watch a video for 20% extra rewards (coins cashes and exps)?";

protected:
    RewardsLayer() = default;

private:
    // The amount labels, in the order of their tags.
    eng::Node* amountLabel(int tag) const;
    void setAmount(int tag, int shown, const char* bonus);
    // The amount the round paid as shown: the record's value times its rate, cut to an int.
    int shownAmount(int value) const;

    eng::RefPtr<GameTheme> Theme_;
    GameRewards Rewards_;
    int RewardCollectsNum_ = 0;
    Group XpArr_, CoinArr_, CashArr_, CollectArr_, BingosArr_;  // children of this dialog
    eng::Node* menu_ = nullptr;
    ScaleSpriteMenuItem* continueItem_ = nullptr;
    ScaleSpriteMenuItem* videoItem_ = nullptr;
    bool videoBonusPaid_ = false;
};
