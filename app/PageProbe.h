#pragma once
#include <string>

#include "engine/core/Ref.h"

// What the browser test reads of the game in the page, which it cannot see into otherwise:
// whether the turn-your-phone notice is up, whether the round is paused, and the cells of
// the cards on show (in canvas pixels, y down) with their numbers and whether each is
// called and daubed. Written to Module.peloraProbe four times a second, and only while
// the page asks for it (Module.peloraWantProbe), so a player's page does no such work.
class PageProbe : public eng::Ref {
public:
    static PageProbe* getInstance();
    static void purgeForTests();
    void start();
    // The JSON the page gets; empty where there is nothing to say.
    static std::string describe();
    void update(float dt) override;

private:
    PageProbe() = default;
    float sinceLast_ = 0;
};
