// The home scene's own dialogs: level-up, daily bonus and settings.
#include <string>

#include "data/DataManager.h"
#include "engine/core/Scene.h"
#include "home/DailyBonusLayer.h"
#include "home/LevelUpLayer.h"
#include "home/SettingLayer.h"
#include "platform/GoogleAdsCpp.h"
#include "platform/GoogleAdsUtils.h"
#include "programs/pelora-gallery/Gallery.h"
#include "ui/TarnConfig.h"
#include "ui/UniversalAttentionLayer.h"

namespace {

// A video that is always ready; "watching" it is the gallery calling its reward.
class ReadyVideo : public GoogleAdsCpp {
public:
    void show() override {}
    void watch() {
        // Without a callback this does nothing, so a dialog has to have asked for the video first.
        if (rewardCallback) rewardCallback();
    }
};

ReadyVideo& readyVideo() {
    // Static because the ad source returns its address, long after withVideo() itself has
    // returned.
    static ReadyVideo video;
    return video;
}

// The choice stays in force for later shots too, which is why the shots with a reward button set
// it both ways.
void withVideo(bool ready) {
    if (ready) {
        GoogleAdsUtils::setRewardedAdSource([] { return &readyVideo(); });
    } else {
        GoogleAdsUtils::setRewardedAdSource({});
    }
}

// A player at `level` whose experience covers `due` level-ups, with `stars` in all.
void setPlayer(int level, int due, int stars) {
    GameData* data = DataManager::sharedDataManager()->getMyData();
    data->setCurLevel(level);
    // Exactly the total at which level + due begins: level 9 with one due gets what level 10
    // needs, while none due puts the player at the very start of `level`.
    data->setExperiences(data->getNeededExpForLevel(level + due));
    // Cleared first, or stars handed out for an earlier shot would add to the total of this one.
    for (int i = 1; i <= GameData::kThemeCount; ++i) {
        if (GameTheme* t = data->getThemeByIndex(i)) t->setStarCount(0);
    }
    // Hands out up to three stars a city from the first on: 7 become 3, 3 and 1, and 30 take ten
    // cities. What is left after the last city is dropped.
    for (int i = 1; i <= GameData::kThemeCount && stars > 0; ++i) {
        int s = stars > 3 ? 3 : stars;
        if (GameTheme* t = data->getThemeByIndex(i)) t->setStarCount(s);
        stars -= s;
    }
}

// `level` is the one the player is leaving, with one level-up due, so the shot named for level 10
// passes 9.
void showLevelUp(Gallery& g, const std::string& name, int level, bool video, bool watched) {
    g.shoot(name, [level, video, watched](eng::Scene* scene) {
        withVideo(video);
        setPlayer(level, 1, 0);
        LevelUpLayer* l = LevelUpLayer::create();
        scene->addChild(l, 1000);
        if (watched) {
            // No question comes between the touch and the video here, unlike in the daily bonus,
            // so the reward can follow at once.
            l->onTouchWatchVideo();
            readyVideo().watch();
        }
    });
}

void showDailyBonus(Gallery& g, const std::string& name, int level, int stars, bool video, bool watched) {
    g.shoot(name, [level, stars, video, watched](eng::Scene* scene) {
        withVideo(video);
        // No level-up is due, so only the level and the stars differ between these shots.
        setPlayer(level, 0, stars);
        DailyBonusLayer* b = DailyBonusLayer::create();
        b->showTheDialog();
        if (watched) {
            // The player says "Okay" to the question and watches the video.
            b->onTouchWatchVideo(nullptr);
            for (eng::Node* n : scene->getChildren()) {
                if (auto* ask = dynamic_cast<UniversalAttentionLayer*>(n)) ask->rightAction();
            }
            readyVideo().watch();
        }
    });
}

void showSettings(Gallery& g, const std::string& name, SettingLayerType type, bool musicOff, bool effectOff) {
    // The scene goes unused because showTheDialog() takes none: the dialog finds its own place,
    // and shoot() has already made the new scene the running one.
    g.shoot(name, [type, musicOff, effectOff](eng::Scene*) {
        TarnConfig* config = TarnConfig::sharedConfig();
        config->setMusicOff(musicOff);
        config->setEffectOff(effectOff);
        SettingLayer* s = SettingLayer::create();
        // The type is set before the dialog is shown, as it tells the settings of the home scene
        // from those of a round.
        s->setType(type);
        s->showTheDialog();
    });
}

void homeDialogs(Gallery& g) {
    // The shots write to the shared record and settings, so the level, the experience and both
    // sound switches are copied here and put back at the end.
    GameData* data = DataManager::sharedDataManager()->getMyData();
    const int level = data->getCurLevel(), exp = data->getExperiences();
    TarnConfig* config = TarnConfig::sharedConfig();
    const bool musicOff = config->getMusicOff(), effectOff = config->getEffectOff();

    showLevelUp(g, "levelup_level_10_video", 9, true, false);
    showLevelUp(g, "levelup_level_11_doubled", 10, true, true);
    showLevelUp(g, "levelup_level_300_no_video", 299, false, false);
    showDailyBonus(g, "daily_bonus_level_15_7_stars_video", 15, 7, true, false);
    showDailyBonus(g, "daily_bonus_level_15_7_stars_doubled", 15, 7, true, true);
    showDailyBonus(g, "daily_bonus_level_300_30_stars_doubled", 300, 30, true, true);
    showDailyBonus(g, "daily_bonus_level_300_30_stars_no_video", 300, 30, false, false);
    showSettings(g, "settings_home_both_on", kSettingLayerInHome, false, false);
    showSettings(g, "settings_round_music_off", kSettingLayerInGame, true, false);
    g.shoot("settings_send_email_where_to_write", [](eng::Scene*) {
        SettingLayer* s = SettingLayer::create();
        s->setType(kSettingLayerInHome);
        s->showTheDialog();
        // Calls the button's handler directly, so the shot shows what the player sees after
        // pressing it.
        s->supportClicked(nullptr);
    });

    // The last reward holds its dialog; let it go while the engine is still there.
    readyVideo().rewardCallback = nullptr;
    // Takes the video away again, so the areas that run after this one do not find it ready.
    withVideo(false);
    data->setCurLevel(level);
    data->setExperiences(exp);
    config->setMusicOff(musicOff);
    config->setEffectOff(effectOff);
}

}  // namespace

// The name sets the place in the run: "home_dialogs" sorts after "home" and before "keys".
PELORA_GALLERY_SECTION("home_dialogs", homeDialogs);
