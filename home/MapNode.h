#pragma once
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"

namespace eng {
class Sprite;
}
class HudLayer;
class MapStarNode;
class ScaleSpriteMenuItem;

// One page of the world map: its background, scaled to the visible height, and the city
// buttons on it with their marks. A locked city explains how to open it; an unlocked one
// opens its city dialog.
class MapNode : public eng::Node {
public:
    static constexpr int kPageCount = 4;
    // City buttons are tagged 100 plus the city index.
    static constexpr int kCityTagBase = 100;

    static MapNode* createWithIndex(HudLayer* hud, int page);
    virtual bool initWithIndex(HudLayer* hud, int page);

    // Redraws every city's lock, progress and stars.
    void reload();
    // A city button (with its marks) on the background at the city's place.
    void createCityBtn(const std::string& image, int tag);
    void onTouchCity(eng::Ref* sender);

    // What a locked city's prompt says: the previous city must have a star.
    static std::string lockedText(int cityIndex);

    virtual const std::vector<eng::RefPtr<MapStarNode>>& getStarNodeArr() const { return StarNodeArr_; }
    virtual HudLayer* getCurHud() const { return CurHud_.get(); }
    virtual void setCurHud(HudLayer* hud);
    int getPageIndex() const { return page_; }
    eng::Sprite* getBackground() const { return background_; }
    // The city button of a city on this page, or nullptr.
    ScaleSpriteMenuItem* getCityButton(int cityIndex) const;

protected:
    MapNode() = default;

private:
    std::vector<eng::RefPtr<MapStarNode>> StarNodeArr_;
    eng::RefPtr<HudLayer> CurHud_;
    eng::Sprite* background_ = nullptr;  // a child of the page
    eng::Size backgroundSize_;
    ScaleSpriteMenuItem* lastButton_ = nullptr;  // a descendant of the background
    int page_ = 0;
};
