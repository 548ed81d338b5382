#pragma once
#include <vector>

#include "engine/core/Layer.h"
#include "engine/core/RefPtr.h"
#include "engine/widgets/ScrollViewDelegate.h"
#include "home/HudLayerDelegate.h"

namespace eng {
class Scene;
class ScrollView;
class Sprite;
}  // namespace eng
class HomeInputLayer;
class HudLayer;
class MapNode;

// The scene between rounds: the world map of four pages under the HUD bar. It is the HUD's
// delegate, starts rounds in the cities, and on entry opens the level-up and daily bonus
// screens when they are due.
class UIHomeLayer : public eng::Layer, public HudLayerDelegate, public eng::ScrollViewDelegate {
public:
    // A new home scene; the index is not used (the map always opens at its start).
    static eng::Scene* scene(int index);
    static UIHomeLayer* createWithIndex(int index);
    virtual bool initWithIndex(int index);
    ~UIHomeLayer() override;

    // The home layer of the running scene, or null (during a round, for instance).
    static UIHomeLayer* currentHomeLayerPointer;

    void need2ShowBonus() override;
    void enterGameWithIndex(int index) override;
    void updateScrollView() override;
    // Slides the map so the city's button stands in the middle of the view, as far as the
    // map's ends allow.
    void showCity(int cityIndex);

    // The map may not be dragged past either end.
    void scrollViewDidScroll(eng::ScrollView* view) override;
    void scrollViewDidZoom(eng::ScrollView*) override {}

    void onEnter() override;
    void onExit() override;

    virtual HudLayer* getHudLayer() const { return HudLayer_.get(); }
    virtual void setHudLayer(HudLayer* hud);
    virtual const std::vector<eng::RefPtr<MapNode>>& getMapNodeArr() const { return MapNodeArr_; }
    virtual eng::Sprite* getBackground() const { return Background_.get(); }
    virtual int getBkIndex() const { return BkIndex_; }
    virtual void setBkIndex(int i) { BkIndex_ = i; }
    eng::ScrollView* getMapView() const { return mapView_; }
    // The map's keys and controller buttons, and their focus ring.
    HomeInputLayer* getHomeInput() const { return homeInput_; }

protected:
    UIHomeLayer() = default;

private:
    eng::RefPtr<HudLayer> HudLayer_;
    std::vector<eng::RefPtr<MapNode>> MapNodeArr_;
    eng::RefPtr<eng::Sprite> Background_;
    int BkIndex_ = 0;
    eng::ScrollView* mapView_ = nullptr;   // a child of the layer
    HomeInputLayer* homeInput_ = nullptr;  // a child of the layer
    bool pendingBonus_ = false;
    bool pendingLevelUp_ = false;
    // A round has been asked for; the scene is on its way out.
    bool leaving_ = false;
};
