#pragma once
#include "data/CollectRewards.h"
#include "data/GameTheme.h"
#include "engine/core/RefPtr.h"
#include "ui/DialogLayer.h"

class CustomLabel;
class ScaleSpriteMenuItem;

// Shown after the new pieces when a round completed a city's collection: what the
// completion pays, the city's next star ball and, for its first star, the next city it
// opens. The continue button cashes the collection in (pay, level and star up, unlock,
// save) once and closes; everything shown is read before that claim.
class HaveANewStarRewardsLayer : public DialogLayer {
public:
    static constexpr int kCashTag = 101;
    static constexpr int kCoinTag = 102;
    static constexpr int kExpTag = 103;
    static constexpr int kBallTag = 104;

    static HaveANewStarRewardsLayer* create(GameTheme* theme);
    virtual bool initWithTheme(GameTheme* theme);

    // Claims the collection on the first press only, then closes.
    void okButton();

    virtual GameTheme* getCurTheme() const { return CurTheme_.get(); }
    virtual void setCurTheme(GameTheme* theme) { CurTheme_ = theme; }
    const CollectRewards& getShownRewards() const { return rewards_; }
    // The "%s IS OPENED" heading, or nullptr when this claim opens no city.
    CustomLabel* getHeading() const { return heading_; }
    // The amounts under the cash, coin and experience icons.
    CustomLabel* getAmountLabel(int tag) const;
    eng::Node* getBackground() const { return background_; }
    ScaleSpriteMenuItem* getContinueItem() const { return continueItem_; }
    bool hasClaimed() const { return claimed_; }

protected:
    HaveANewStarRewardsLayer() = default;

private:
    eng::RefPtr<GameTheme> CurTheme_;
    CollectRewards rewards_;
    bool claimed_ = false;
    // Children of the background.
    eng::Node* background_ = nullptr;
    CustomLabel* heading_ = nullptr;
    CustomLabel* amounts_[3] = {};
    ScaleSpriteMenuItem* continueItem_ = nullptr;
};
