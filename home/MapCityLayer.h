#pragma once
#include "engine/core/RefPtr.h"
#include "ui/DialogLayer.h"

namespace eng {
class Node;
class Sprite;
}  // namespace eng
class CustomLabel;
class GameTheme;
class HudLayer;
class ScaleSpriteMenuItem;

// The dialog of an unlocked city: its picture and name, the lowest card cost, the
// collection progress and the reward for completing it, the way to the city's collection,
// and the play button that starts a round there. It reads the city when made, and again
// when the city's collection, opened from here, has paid a claim.
class MapCityLayer : public DialogLayer, public DialogLayerDelegate {
public:
    static MapCityLayer* create(HudLayer* hud, int cityIndex);
    virtual bool initWithHud(HudLayer* hud, int cityIndex);

    // Opens the city's collection.
    void CollectButton(eng::Ref* sender);
    // Starts a round in the city, through the home scene; only the first press counts.
    void playTheme(eng::Ref* sender);
    // The star plate's progress marks.
    void loadStar();
    // The cost, progress and reward texts.
    void updateLabel();

    // The collection opened from here: a claim changes the progress, the marks and the
    // reward's star ball.
    void dialogLayerClosed(DialogLayer* dialog) override;
    void gameDataChanged(DialogLayer* dialog) override;

    virtual ScaleSpriteMenuItem* getPlayItem() const { return PlayItem_; }
    virtual HudLayer* getCurHud() const { return CurHud_.get(); }
    virtual GameTheme* getTheme() const { return Theme_.get(); }
    virtual int getCityIndex() const { return CityIndex_; }
    virtual CustomLabel* getMinCashLabel() const { return MinCashLabel_; }
    virtual CustomLabel* getCollectLabel() const { return CollectLabel_; }
    eng::Sprite* getFrame() const { return frame_; }

    static constexpr int kCashIconTag = 101;
    static constexpr int kCoinIconTag = 102;
    static constexpr int kXpIconTag = 103;
    static constexpr int kBallTag = 104;
    static constexpr int kStarMarkTag = 105;
    // The amount label of an icon is tagged the icon's tag plus this.
    static constexpr int kAmountTagOffset = 10;

protected:
    MapCityLayer() = default;

private:
    void addRewards();

    ScaleSpriteMenuItem* PlayItem_ = nullptr;  // a descendant of the frame
    eng::RefPtr<HudLayer> CurHud_;
    eng::RefPtr<GameTheme> Theme_;
    int CityIndex_ = 0;
    CustomLabel* MinCashLabel_ = nullptr;
    CustomLabel* CollectLabel_ = nullptr;
    eng::Sprite* frame_ = nullptr;
    eng::Size frameSize_;
    bool playing_ = false;
};
