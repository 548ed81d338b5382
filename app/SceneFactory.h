#pragma once

namespace eng {
class Scene;
}
class GameTheme;

// Builds the two large scenes the transition scene switches between: the home scene and
// the round controller's scene for a city.
class SceneFactory {
public:
    // The home scene showing carousel page `carouselIndex` (0 for the first city).
    static eng::Scene* homeScene(int carouselIndex);
    // The round controller's scene for a city.
    static eng::Scene* roundScene(GameTheme* theme);
};
