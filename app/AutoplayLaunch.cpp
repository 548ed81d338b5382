#include "app/AutoplayLaunch.h"

#include <cstdio>

#include "data/DataManager.h"
#include "data/GameData.h"
#include "data/GameTheme.h"
#include "engine/actions/ActionManager.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/Scheduler.h"
#include "platform/RunOptions.h"

namespace {

// The city autoplay was asked for, when it is open; otherwise a line that says why not.
bool cityIsOpen(int city, std::string& error) {
    GameData* data = DataManager::sharedDataManager()->getMyData();
    GameTheme* theme = data->getThemeByIndex(city);
    if (theme && !theme->getIsLocked()) return true;
    std::string open;
    for (int i = 1; i <= GameData::kThemeCount; ++i) {
        GameTheme* t = data->getThemeByIndex(i);
        if (t && !t->getIsLocked()) open += (open.empty() ? "" : ", ") + std::to_string(i);
    }
    error = "--city " + std::to_string(city) + ": that city is locked (open: " + open + ")";
    return false;
}

}  // namespace

bool AutoplayLaunch::start(const RunOptions& options, bool recording, bool headless, std::string& error) {
    if (!options.autoplay) return true;
    if (!cityIsOpen(options.city, error)) return false;
    rounds_ = *options.autoplay;
    // Recorded, the hand plays through the input feed, so that the recording replays.
    player_ = AutoPlayer::create({rounds_, options.autoplayCards, options.city, recording});
    player_->setReport([rounds = rounds_](const AutoPlayer::RoundLine& line) {
        std::printf("%s\n", line.toString().c_str());
        std::fflush(stdout);
        // After the first round and the last, so that a soak sees a leak grow with the rounds.
        if (line.round == 1 || line.round == rounds) {
            eng::Director* d = eng::Director::getInstance();
            std::fprintf(stderr, "pelora-bingo: live after round %d: nodes %zu actions %zu timers %zu\n", line.round,
                         eng::Node::getLiveCount(), d->getActionManager()->actionCount(),
                         d->getScheduler()->timerCount());
        }
    });
    // A headless run checks state, not pixels: only the last frame is drawn, for
    // --screenshot.
    if (headless) eng::Director::getInstance()->setDrawingEnabled(false);
    player_->setFinished([](bool, const std::string&) {
        eng::Director::getInstance()->setDrawingEnabled(true);
        eng::Director::getInstance()->end();
    });
    player_->start();
    return true;
}

int AutoplayLaunch::finish(int rc) const {
    if (!player_ || player_->succeeded()) return rc;
    if (player_->isFinished()) {
        std::fprintf(stderr, "pelora-bingo: autoplay: %s\n", player_->getFailure().c_str());
    } else {
        std::fprintf(stderr, "pelora-bingo: autoplay stopped after %d of %d rounds\n", player_->getRoundsPlayed(),
                     rounds_);
    }
    return 1;
}
