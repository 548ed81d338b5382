/*
 * Keeps one replaceable function for each direction of a scene change in a single shared instance
 * and forwards a request, with its theme, to the matching one.
 */
#include "ui/SceneRouter.h"

#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"

SceneRouter& SceneRouter::get() {
    static SceneRouter router;
    return router;
}

SceneRouter::SceneRouter() {
    // Joined once, when get() first builds the router; after a reset, setRoutes must run again
    // before a switch works.
    eng::ResetRegistry::join("SceneRouter", [] { get().reset(); });
}

void SceneRouter::setRoutes(Route toRound, Route toHome) {
    toRound_ = std::move(toRound);
    toHome_ = std::move(toHome);
}

void SceneRouter::goToRound(GameTheme* theme) {
    if (!toRound_) {
        eng::log("SceneRouter: no route to a round");
        return;
    }
    toRound_(theme);
}

void SceneRouter::goHome(GameTheme* theme) {
    if (!toHome_) {
        eng::log("SceneRouter: no route home");
        return;
    }
    toHome_(theme);
}
