#pragma once
#include <string>
#include <vector>

#include "engine/core/RefPtr.h"
#include "home/GameScrollViewDelegate.h"
#include "home/HudLayer.h"
#include "ui/CustomLabel.h"
#include "ui/DialogLayer.h"
#include "ui/StrokeLabelSequence.h"

namespace eng {
class Menu;
class Ref;
class Sprite;
}  // namespace eng
class CollectsNode;
class CollectsScrollView;
class ScaleSpriteMenuItem;

// The collections: a carousel of the ten cities' jigsaws with what completing the city on
// show pays. A complete collection can be claimed (cash, coins, experience, a star, one copy
// of every piece used up); a watched video doubles every claim made while the dialog stays
// open. Each claim acts on the press that makes it only, and none while the dialog closes.
class CollectsLayer : public DialogLayer, public GameScrollViewDelegate {
public:
    static constexpr int kCashIconTag = 101;
    static constexpr int kCoinIconTag = 102;
    static constexpr int kExpIconTag = 103;
    static constexpr int kBallTag = 104;

    // The HUD to refresh after a claim (may be null) and the city (1 to 10) to open on.
    static CollectsLayer* create(HudLayer* hud, int index);
    virtual bool initWithHud(HudLayer* hud, int index);

    // Fills the reward area for city `index`.
    void updateByIndex(int index);
    void indexChanged(GameScrollView* view) override;

    void claimButton();
    void onTouchWatchVideo(eng::Ref* sender);
    // The arrows: the right one pages on to the next city, the left one back.
    void preButton();
    void nextButton();
    void playTheme();

    // The city on show, 1 to 10.
    int getShownIndex() const;
    int getFactor() const { return factor_; }

    virtual CustomLabel* getCurCollects() const { return CurCollects_; }
    virtual CollectsScrollView* getMyScrollView() const { return MyScrollView_; }
    virtual ScaleSpriteMenuItem* getPlayItem() const { return PlayItem_; }
    virtual ScaleSpriteMenuItem* getNextItem() const { return NextItem_; }
    virtual ScaleSpriteMenuItem* getPreItem() const { return PreItem_; }
    virtual HudLayer* getCurHud() const { return CurHud_.get(); }
    virtual void setCurHud(HudLayer* hud) { CurHud_ = hud; }
    virtual eng::Menu* getClaimMenu() const { return ClaimMenu_; }
    virtual StrokeLabelSequence<CustomLabel>* getRcashNum() const { return RcashNum_; }
    virtual StrokeLabelSequence<CustomLabel>* getRcoinNum() const { return RcoinNum_; }
    virtual StrokeLabelSequence<CustomLabel>* getRexpNum() const { return RexpNum_; }
    virtual eng::Sprite* getBallSprite() const { return BallSprite_; }
    virtual const std::vector<CollectsNode*>& getCollectsArr() const { return CollectsArr_; }
    ScaleSpriteMenuItem* getClaimItem() const { return claimItem_; }
    ScaleSpriteMenuItem* getVideoItem() const { return videoItem_; }
    eng::Sprite* getBackground() const { return background_; }

    // The lines of a reward amount: the base amount below, the doubled part above.
    static std::string baseLine(int amount);
    static std::string bonusLine(int amount, int factor, bool complete);

protected:
    CollectsLayer() = default;

private:
    void onVideoWatched();
    void refreshHud();

    eng::RefPtr<HudLayer> CurHud_;
    int factor_ = 1;
    // Children of the background.
    eng::Sprite* background_ = nullptr;
    CustomLabel* CurCollects_ = nullptr;
    CollectsScrollView* MyScrollView_ = nullptr;
    ScaleSpriteMenuItem* PlayItem_ = nullptr;
    ScaleSpriteMenuItem* NextItem_ = nullptr;
    ScaleSpriteMenuItem* PreItem_ = nullptr;
    eng::Menu* ClaimMenu_ = nullptr;
    ScaleSpriteMenuItem* claimItem_ = nullptr;
    ScaleSpriteMenuItem* videoItem_ = nullptr;
    StrokeLabelSequence<CustomLabel>* RcashNum_ = nullptr;
    StrokeLabelSequence<CustomLabel>* RcoinNum_ = nullptr;
    StrokeLabelSequence<CustomLabel>* RexpNum_ = nullptr;
    eng::Sprite* BallSprite_ = nullptr;
    std::vector<CollectsNode*> CollectsArr_;
};
