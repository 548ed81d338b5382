#pragma once
#include <functional>

class GameTheme;

// How a screen switches between the home scene and a round without knowing who builds
// those scenes: the application fills the routes at launch (through its transition scene).
// Unfilled, a request is logged and nothing happens.
class SceneRouter {
public:
    static SceneRouter& get();

    using Route = std::function<void(GameTheme*)>;
    void setRoutes(Route toRound, Route toHome);

    // Leaves the home scene for a round in the theme's city.
    void goToRound(GameTheme* theme);
    // Leaves a round of the theme for the home scene.
    void goHome(GameTheme* theme);

    void reset() { toRound_ = {}, toHome_ = {}; }

private:
    SceneRouter();
    Route toRound_;
    Route toHome_;
};
