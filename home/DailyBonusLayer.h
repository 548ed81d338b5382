#pragma once
#include "engine/core/Create.h"
#include "ui/CustomLabel.h"
#include "ui/DialogLayer.h"
#include "ui/StrokeLabelSequence.h"

namespace eng {
class Menu;
class MenuItem;
class Ref;
}  // namespace eng

// The daily bonus: a level bonus that grows with the player's level plus one cash per star
// earned in all cities, doubled by a watched reward video. The claim button pays once,
// records the time of payment as the last bonus time (the 24-hour wait counts from it) and
// closes; the delegate (the HUD) then starts its next countdown.
class DailyBonusLayer : public DialogLayer {
public:
    static constexpr int kMenuTag = 102;
    static constexpr int kClaimTag = 15;

    ENG_CREATE_FUNC(DailyBonusLayer)
    bool init() override;

    // Pays TotalBonus x factor cash and closes; a press while the dialog closes pays nothing.
    virtual void claimButton();
    // The claim itself, for whoever takes the bonus without the dialog: pays `cash` and
    // starts the next 24 hours, in one commit. The bonus a claim pays today, without video:
    static void payBonus(int cash);
    static int todaysBonus();
    // Offers the video that doubles the bonus (sender: the video button).
    virtual void onTouchWatchVideo(eng::Ref* sender);
    // Writes the reward text for the current factor.
    virtual void update();
    // The per-frame update(float) of every node stays reachable beside it.
    using DialogLayer::update;

    virtual int getTotalBonus() const { return TotalBonus_; }
    virtual void setTotalBonus(int bonus) { TotalBonus_ = bonus; }
    int getLevelBonus() const { return levelBonus_; }
    int getCollectionBonus() const { return collectionBonus_; }
    int getFactor() const { return factor_; }

    StrokeLabelSequence<CustomLabel>* getRewardLabel() const { return rewardLabel_; }
    eng::MenuItem* getClaimItem() const { return claimItem_; }
    // nullptr when no video was ready as the dialog opened.
    eng::MenuItem* getVideoItem() const { return videoItem_; }

protected:
    DailyBonusLayer() = default;

private:
    static constexpr const char* kVideoWaitKey = "video-wait";
    static constexpr float kVideoWaitSeconds = 1.0f;
    // Adds the x2 video button when a video is ready; false while one is still awaited.
    bool offerVideoIfReady();
    // The bonus as it stands while its video plays: only the claim button, centred.
    void startVideo();
    void onVideoWatched();

    int TotalBonus_ = 0;
    int levelBonus_ = 0;
    int collectionBonus_ = 0;
    int factor_ = 1;
    bool paid_ = false;
    // Children of this dialog (or of its background).
    StrokeLabelSequence<CustomLabel>* rewardLabel_ = nullptr;
    eng::MenuItem* claimItem_ = nullptr;
    eng::MenuItem* videoItem_ = nullptr;
    eng::Node* menu_ = nullptr;
};
