#pragma once
#include "engine/core/Create.h"
#include "ui/CustomLabel.h"
#include "ui/DialogLayer.h"
#include "ui/StrokeLabelSequence.h"

namespace eng {
class MenuItem;
}

// The dialog that pays the level-up bonus, one level per press of its OK button, for as
// long as the player's experience covers the next level. A watched reward video doubles
// the bonus of the level on show. The delegate (the HUD, where there is one) hears
// gameDataChanged after each level paid and dialogLayerClosed at the end.
class LevelUpLayer : public DialogLayer {
public:
    static constexpr int kMenuTag = 9;
    static constexpr int kOkTag = 10;
    static constexpr int kVideoTag = 11;

    ENG_CREATE_FUNC(LevelUpLayer)
    bool init() override;

    // The cash for leaving level L: (L + 10) / 10 + 1, so 2 for levels 1 to 9, 3 for 10 to 19.
    static int getBaseBonus(int level);

    // Pays the level on show and raises the level; stays for the next level while the
    // experience covers it, else closes. Pays nothing while the dialog closes or when no
    // level is due (never past what was earned, never past level 300).
    virtual void okButton();
    // Offers the reward video that doubles the level on show; without one, the "no video"
    // alert.
    virtual void onTouchWatchVideo();
    // Shows the level that is due, its bonus at the current factor, and places the buttons.
    virtual void updateLayer();
    virtual void playEffect();

    CustomLabel* getLevelLabel() const { return LevelLabel_; }
    CustomLabel* getExplainLabel() const { return ExplainLabel_; }
    StrokeLabelSequence<CustomLabel>* getBonusLabel() const { return BonusLabel_; }
    eng::MenuItem* getOkItem() const { return okItem_; }
    eng::MenuItem* getVideoItem() const { return videoItem_; }
    float getFactor() const { return factor_; }

protected:
    LevelUpLayer() = default;

private:
    // The video's reward for the level it was started on; a level already paid keeps its
    // single bonus.
    void onVideoWatched(int level);
    void hideVideoButton();

    // Children of this dialog, alive as long as it is.
    CustomLabel* LevelLabel_ = nullptr;
    CustomLabel* ExplainLabel_ = nullptr;
    StrokeLabelSequence<CustomLabel>* BonusLabel_ = nullptr;
    eng::MenuItem* okItem_ = nullptr;
    eng::MenuItem* videoItem_ = nullptr;
    float factor_ = 1.0f;
};
