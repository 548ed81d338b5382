#pragma once
#include "engine/core/Layer.h"
#include "engine/core/RefPtr.h"
#include "engine/render/Sprite.h"
#include "play/GenPowerUpDelegate.h"
#include "ui/DialogLayerDelegate.h"

namespace eng {
class MenuItem;
class Node;
}  // namespace eng
class CustomLabel;
class HorizontalProgressBar;
class ScaleSpriteMenuItem;

enum MeterState : int { MeterCharging = 0, MeterReady = 1, MeterCoolingDown = 2 };

// The power-up meter at the top right of a round. Daubs charge it (three, or two once Super
// Charger is used); a full meter offers USE on a power-up drawn from the player's stock;
// after a use it cools down before it charges again. The bar never runs ahead of the daubs
// and needs at least 4 s (2 s super-charged) of charging in all. Double Winnings and Super
// Charger are never offered again once used in the round.
class GenPowerUpLayer : public eng::Layer, public DialogLayerDelegate {
public:
    ENG_CREATE_FUNC(GenPowerUpLayer)
    ~GenPowerUpLayer() override;
    // Charging, nothing on offer, no daubs.
    bool init() override;

    virtual int getDaubesCount() const { return DaubesCount_; }
    virtual void setDaubesCount(int n) { DaubesCount_ = n; }
    virtual int getCurPUIndex() const { return CurPUIndex_; }
    virtual void setCurPUIndex(int index) { CurPUIndex_ = index; }
    virtual ScaleSpriteMenuItem* getPuButtonItem() const { return PuButtonItem_; }
    virtual void setPuButtonItem(ScaleSpriteMenuItem* item) { PuButtonItem_ = item; }
    virtual HorizontalProgressBar* getPuProgress() const { return PuProgress_; }
    virtual void setPuProgress(HorizontalProgressBar* bar) { PuProgress_ = bar; }
    virtual CustomLabel* getPUCountLabel() const { return PUCountLabel_; }
    virtual void setPUCountLabel(CustomLabel* label) { PUCountLabel_ = label; }
    virtual CustomLabel* getUseLabel() const { return UseLabel_; }
    virtual void setUseLabel(CustomLabel* label) { UseLabel_ = label; }
    virtual eng::Sprite* getPUSprite() const { return PUSprite_; }
    virtual void setPUSprite(eng::Sprite* sprite) { PUSprite_ = sprite; }
    virtual eng::Sprite* getCdSprite() const { return CdSprite_; }
    virtual void setCdSprite(eng::Sprite* sprite) { CdSprite_ = sprite; }
    virtual eng::Sprite* getPrepareUpSprite() const { return PrepareUpSprite_.get(); }
    virtual void setPrepareUpSprite(eng::Sprite* sprite) { PrepareUpSprite_ = sprite; }
    virtual eng::Sprite* getCdUpSprite() const { return CdUpSprite_.get(); }
    virtual void setCdUpSprite(eng::Sprite* sprite) { CdUpSprite_ = sprite; }
    virtual MeterState getCurState() const { return curState_; }

    // One daub on any of the player's cards. Counted only while charging.
    void addADaub();
    // Draws the power-up on offer from stock (0 when nothing suitable is owned).
    void productAPowerUp();
    // Shows the icon of `index` (none for 0).
    void changePUSprite(int index);
    // USE: spends the power-up on offer, tells the owner, cools down and offers the next.
    void usePU();
    // The round has ended: nothing is spent or offered any more, whoever calls.
    void endRound();
    bool isRoundOver() const { return roundOver_; }
    // The buy button. The power-up store is not built yet, so this only logs.
    void buyPowerUp();
    void setSuperCharge(bool on);
    void setAlreadyDoubleWin(bool on);
    void setInWild(bool on);
    bool isSuperCharge() const { return superCharge_; }
    bool isAlreadyDoubleWin() const { return alreadyDoubleWin_; }
    bool isInWild() const { return inWild_; }

    void startCoolDown(double duration);
    void stopCoolDown();
    void startPrepareAction();
    void stopPrepareAction();
    bool isPreparing() const { return preparing_; }
    // Enables USE (label white) or disables it (label grey).
    void changePUButtonState(bool enabled);
    // Rewrites the stock count.
    void updatePUCount();
    // Shows the one buy button that fits: wild, super-charged or normal.
    void refreshBuyButton();
    // The entrance pop.
    void show();

    // The shop reports a purchase: the stock and the offer are refreshed, and a meter left
    // full while nothing could be charged starts charging again.
    void gameDataChanged(DialogLayer* dialog) override;
    void dialogLayerClosed(DialogLayer* dialog) override;

    GenPowerUpDelegate* getDelegate() const { return delegate_; }
    // Not owned. The listener's destruction clears it.
    void setDelegate(GenPowerUpDelegate* delegate);

    // The node everything stands in (tag 100001), placed from the visible top-right corner.
    eng::Node* getMeterNode() const { return meterNode_; }
    double getCoolDownDuration() const { return coolDownDuration_; }
    // The buy button now shown.
    ScaleSpriteMenuItem* getShownBuyButton() const;
    // Daubs that fill the meter, and the least charging time, for the current mode.
    int daubsToFill() const { return superCharge_ ? 2 : 3; }
    float chargeSeconds() const { return superCharge_ ? 2.0f : 4.0f; }

    // The USE button's word while nothing is on offer.
    static constexpr const char* kNothingOnOffer = "NONE";
    static constexpr int kMeterNodeTag = 100001;
    static constexpr int kWildPulseTag = 10;
    static constexpr double kCoolDownSeconds = 12;
    static constexpr double kSuperCoolDownSeconds = 6;
    static constexpr double kAfterSuperChargerSeconds = 1;

protected:
    GenPowerUpLayer() = default;

private:
    friend class GenPowerUpDelegate;
    void forgetDelegate(GenPowerUpDelegate* delegate);
    void prepareTimer(float dt);
    void coolDownTimer(float dt);
    void becomeReady();
    void setUseWord(const char* word);
    void onUseButton(eng::Ref*);
    void onBuyButton(eng::Ref*);

    int DaubesCount_ = 0;
    int CurPUIndex_ = 0;
    ScaleSpriteMenuItem* PuButtonItem_ = nullptr;  // the nodes below are children of meterNode_
    HorizontalProgressBar* PuProgress_ = nullptr;
    CustomLabel* PUCountLabel_ = nullptr;
    CustomLabel* UseLabel_ = nullptr;
    float useScale_ = 1;  // the font's own scale, before a long word is fitted
    eng::Sprite* PUSprite_ = nullptr;
    eng::Sprite* CdSprite_ = nullptr;
    eng::RefPtr<eng::Sprite> PrepareUpSprite_;  // swapped in and out of the bar
    eng::RefPtr<eng::Sprite> CdUpSprite_;
    MeterState curState_ = MeterCharging;

    bool superCharge_ = false;
    bool alreadyDoubleWin_ = false;
    bool inWild_ = false;
    bool preparing_ = false;
    bool roundOver_ = false;
    float prepareElapsed_ = 0;
    double coolDownDuration_ = kCoolDownSeconds;
    double coolDownElapsed_ = 0;
    ScaleSpriteMenuItem* normalBuyButton_ = nullptr;
    ScaleSpriteMenuItem* superBuyButton_ = nullptr;
    ScaleSpriteMenuItem* wildBuyButton_ = nullptr;
    eng::Node* meterNode_ = nullptr;
    GenPowerUpDelegate* delegate_ = nullptr;
};
