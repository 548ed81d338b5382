// What the desktop program itself says in the window: the exit question of the back key and
// the notice of a data folder that cannot be written.
#include "app/GameApp.h"
#include "engine/core/Scene.h"
#include "platform/DesktopShell.h"
#include "programs/pelora-gallery/Gallery.h"
#include "ui/SaveFailureNotice.h"

namespace {

void desktopShots(Gallery& g) {
    g.shoot("quit_question",
            [](eng::Scene*) { GameApp::sharedGameApp()->askToQuit(DesktopShell::kQuitQuestion, [](bool) {}); });
    g.shoot("save_failure_notice", [](eng::Scene*) {
        // Only the prompt: the gallery's own folder is healthy, so nothing is logged as failing.
        SaveFailureNotice::prompt("No space left on device");
    });
}

}  // namespace

PELORA_GALLERY_SECTION("desktop", desktopShots);
