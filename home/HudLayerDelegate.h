#pragma once

// How the HUD, and the screens opened from it, reach the home scene that holds them.
class HudLayerDelegate {
public:
    virtual ~HudLayerDelegate() = default;

    // The daily bonus is due: the home scene shows it once it is built.
    virtual void need2ShowBonus() = 0;
    // Starts a round in the city with this index (1 to 10), if it is unlocked.
    virtual void enterGameWithIndex(int index) = 0;
    // Cities may have unlocked or gained stars: redraw the map.
    virtual void updateScrollView() = 0;
};
