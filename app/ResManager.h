#pragma once
#include <string>

#include "engine/core/Ref.h"

// Decides which sprite sheets are in the frame cache: some for the whole run, some only
// while the home scene or the round is shown, so the two large scenes never hold each
// other's textures. Also lists the sound set and prepares the jigsaw piece frames.
class ResManager : public eng::Ref {
public:
    static ResManager* sharedResManager();

    // The nine sheets loaded at launch, in order.
    void loadGlobalResources();
    void loadResourcesInHome();
    void unloadResourcesInHome();
    void loadResourcesInGame();
    void unloadResourcesInGame();
    void loadBingoSoundEffect();
    void unloadBingoSoundEffect();
    // The frame name of jigsaw piece n of a city's puzzle folder, registered without its
    // trimming offset the first time it is asked for. "" when the sheet lacks the piece.
    std::string loadPuzzleResources(const std::string& folder, int n);
};
