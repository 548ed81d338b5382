#pragma once
#include <functional>

#include "engine/core/Layer.h"
#include "engine/core/RefPtr.h"
#include "home/HudLayerDelegate.h"
#include "home/OfferHudInfoDelegate.h"
#include "ui/ClickDelegate.h"
#include "ui/DialogLayerDelegate.h"
#include "ui/DoubleAlertLayerDelegate.h"

namespace eng {
class Node;
class Sprite;
}  // namespace eng
class Click;
class CustomLabel;
class DailyBonusLayer;
class DialogLayer;
class DoubleAlertLayer;
class HorizontalProgressBar;
class OfferHudInfo;
class ScaleSpriteMenuItem;
class StrokeLabel;

// The bar over the home scene: coins, cash, power-ups, level and experience, the avatar and
// name, the 24-hour daily bonus clock, the offer badge and the daub-reminder countdown, with
// the buttons to the screens that change them. Screens opened from home report to it, and
// it refreshes itself (and the map, through its delegate) when they do.
class HudLayer : public eng::Layer,
                 public ClickDelegate,
                 public DialogLayerDelegate,
                 public DoubleAlertLayerDelegate,
                 public OfferHudInfoDelegate {
public:
    // The delegate (the home scene) may be null.
    static HudLayer* create(HudLayerDelegate* delegate);
    virtual bool initWithDelegate(HudLayerDelegate* delegate);
    // While on screen the HUD is what HudRefresh refreshes.
    void onEnter() override;
    void onExit() override;

    // Rewrites every number from the record and the balances.
    void updateHud();
    // The collection progress of the city with this index.
    void updateByIndex(int index);
    // A daily bonus screen reporting to this HUD, not yet shown.
    DailyBonusLayer* makeBonusLayer();
    // Puts the offer badge on the box of the current offer and restarts its clock.
    void updateOfferInfo() override;

    void clickUpdate(Click* click) override;
    // The bonus clock: counting while the 24 hours since the last bonus run, else the bonus
    // screen opens.
    void updateHourBonusState(Click* click) override;
    void dialogLayerClosed(DialogLayer* dialog) override;
    void gameDataChanged(DialogLayer* dialog) override;
    void stopAlertActions() override {}
    void startAlertActions() override {}
    void onBuyPowerUpLayer() override;

    // Pays a watched home video: 1 cash and 500 coins, counted against the day's cap.
    static void payHomeVideo();
    // Whether the daily bonus waits to be claimed: the home screen opens it by itself.
    static bool isDailyBonusDue();

    // The timed offer: its type (1 coins, 2 cash, 3 power-ups, anything else none) and its
    // end time. The global controller fills this when it runs; until then there is no offer.
    struct OfferSource {
        std::function<int()> offerType;
        std::function<long()> offerExpire;
    };
    static void setOfferSource(OfferSource source);

    HudLayerDelegate* getDelegate() const { return delegate_; }
    // The home scene clears it when it goes, in case a dialog still holds the HUD.
    void setDelegate(HudLayerDelegate* d) { delegate_ = d; }

    virtual CustomLabel* getExpLabel() const { return ExpLabel_; }
    virtual CustomLabel* getLevelLabel() const { return LevelLabel_; }
    virtual CustomLabel* getCoinsLabel() const { return CoinsLabel_; }
    virtual CustomLabel* getCashLabel() const { return CashLabel_; }
    virtual CustomLabel* getPUCountLabel() const { return PUCountLabel_; }
    virtual CustomLabel* getCurCollects() const { return CurCollects_.get(); }
    virtual Click* getBonusClick() const { return BonusClick_; }
    virtual HorizontalProgressBar* getExpProgress() const { return ExpProgress_; }
    virtual HorizontalProgressBar* getBonusProgress() const { return BonusProgress_; }
    virtual ScaleSpriteMenuItem* getPlayItem() const { return nullptr; }
    virtual eng::Sprite* getNewArchieveIcon() const { return NewArchieveIcon_; }
    virtual int getCurIndex() const { return CurIndex_; }
    virtual void setCurIndex(int i) { CurIndex_ = i; }
    virtual eng::Sprite* getAvatarSprite() const { return AvatarSprite_; }
    virtual StrokeLabel* getNameLabel() const { return NameLabel_; }
    virtual DoubleAlertLayer* getDoubleAlert() const { return DoubleAlert_; }
    virtual OfferHudInfo* getOfferInfo() const { return OfferInfo_.get(); }

    // The buttons, for the gallery and tests that press them.
    ScaleSpriteMenuItem* getButton(int tag) const;
    static constexpr int kCoinsBoxTag = 9101;
    static constexpr int kCashBoxTag = 9102;
    static constexpr int kPowerUpBoxTag = 9103;
    enum ButtonTag {
        kAddCoinsButton = 1,
        kAddCashButton,
        kAddPowerUpButton,
        kLevelBarButton,
        kAvatarButton,
        kSettingButton,
        kVideoButton,
        kAchieveButton,
    };

protected:
    HudLayer() = default;

private:
    void layOut();
    eng::Node* addBox(int tag, eng::Vec2 position, const char* background, float labelX, float plusX,
                      std::function<void(eng::Ref*)> action, int buttonTag, CustomLabel*& label);
    ScaleSpriteMenuItem* addButton(eng::Node* parent, const char* picture, eng::Vec2 position, int z,
                                   std::function<void(eng::Ref*)> action, int buttonTag);
    // Seconds since the last daily bonus (negative when the clock was set back).
    static long secondsSinceBonus();
    void restartDaubReminder();
    void refreshAvatar();
    void showNewAchieveMarker();

    // The shop on a page, and the power-up store, reporting to this HUD.
    void openShop(int type);
    void openPowerUpStore();
    void addCoinsClicked(eng::Ref*);
    void addCashClicked(eng::Ref*);
    void addPowerUpClicked(eng::Ref*);
    void profileClicked(eng::Ref*);
    void settingClicked(eng::Ref*);
    void videoClicked(eng::Ref*);
    void achieveClicked(eng::Ref*);

    HudLayerDelegate* delegate_ = nullptr;
    // Children of the HUD, kept alive by it.
    CustomLabel* ExpLabel_ = nullptr;
    CustomLabel* LevelLabel_ = nullptr;
    CustomLabel* CoinsLabel_ = nullptr;
    CustomLabel* CashLabel_ = nullptr;
    CustomLabel* PUCountLabel_ = nullptr;
    Click* BonusClick_ = nullptr;
    HorizontalProgressBar* ExpProgress_ = nullptr;
    HorizontalProgressBar* BonusProgress_ = nullptr;
    eng::Sprite* NewArchieveIcon_ = nullptr;
    eng::Sprite* AvatarSprite_ = nullptr;
    StrokeLabel* NameLabel_ = nullptr;
    DoubleAlertLayer* DoubleAlert_ = nullptr;
    // Not on screen: the bar has no place for it; the collections screen reads it.
    eng::RefPtr<CustomLabel> CurCollects_;
    // Moves between the boxes, so held here too.
    eng::RefPtr<OfferHudInfo> OfferInfo_;
    int CurIndex_ = 1;
};
