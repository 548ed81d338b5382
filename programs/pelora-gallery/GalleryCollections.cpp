// The collections, the new pieces and the new star after a round, the achievements, the
// profile with the avatar chooser and the name editor: each with a fresh record and with a
// record deep in the game.
#include <string>
#include <vector>

#include "data/AchieveNode.h"
#include "data/DataManager.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Scene.h"
#include "engine/input/TextInput.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/widgets/EditBox.h"
#include "home/AchieveLayer.h"
#include "home/ChangeAvatarLayer.h"
#include "home/CollectsLayer.h"
#include "home/CollectsScrollView.h"
#include "home/HaveANewStarRewardsLayer.h"
#include "home/HaveNewCollectLayer.h"
#include "home/InputNameLayer.h"
#include "home/ProfileLayer.h"
#include "platform/GoogleAdsCpp.h"
#include "platform/GoogleAdsUtils.h"
#include "programs/pelora-gallery/Gallery.h"
#include "ui/UniversalAttentionLayer.h"

namespace {

// A video with no picture: show() does nothing, and a shot decides when the player has seen it to
// the end by calling watch().
class ReadyVideo : public GoogleAdsCpp {
public:
    void show() override {}
    void watch() {
        // The callback is called through a copy, so it may clear or replace rewardCallback without
        // destroying the function that is running.
        auto reward = rewardCallback;
        if (reward) reward();
    }
};

// One video for all the shots. The ad source hands out its address, so it has to outlive each of
// them.
ReadyVideo& readyVideo() {
    static ReadyVideo video;
    return video;
}

// The source is global and outlasts the shot that set it, so shots that depend on it set it either
// way; an empty source stands for no video.
void withVideo(bool ready) {
    if (ready) {
        GoogleAdsUtils::setRewardedAdSource([] { return &readyVideo(); });
    } else {
        GoogleAdsUtils::setRewardedAdSource({});
    }
}

// Looked up anew on each call because freshRecord() swaps the record; a pointer taken before the
// swap would still mean the old one.
GameData* data() { return DataManager::sharedDataManager()->getMyData(); }

// A new installation's record.
void freshRecord() { DataManager::sharedDataManager()->setMyData(GameData::newGameDataFromJsonText("")); }

// A player at level 57 with a name, six cities open, stars and pieces here and there, and
// achievements under way, three of them claimable.
void deepRecord() {
    freshRecord();
    GameData* d = data();
    d->setCurLevel(57);
    // The total for reaching level 57 plus a third of what that level asks for, so the player
    // stands part way through it.
    d->setExperiences(d->getNeededExpForLevel(57) + d->getNeededExpInLevel(57) / 3);
    d->setUserName("Zoë Ünal");
    d->setAvatarIndex(7);
    // Stars of cities 1 to 10, read at i - 1: city 3 has two. The array needs an entry for each of
    // the kThemeCount cities.
    const int stars[] = {5, 3, 2, 1, 1, 0, 0, 0, 0, 0};
    for (int i = 1; i <= GameData::kThemeCount; ++i) {
        GameTheme* t = d->getThemeByIndex(i);
        t->setStarCount(stars[i - 1]);
        // The collection level follows the stars but stops at 4: city 1 has five stars and gets 4,
        // city 2 has three and gets 3.
        t->setCurCollectLevel(std::min(stars[i - 1], 4));
        if (i <= 6) t->unLockTheme();
    }
    // How many of each of the twelve pieces are held. City 1 lacks only the fifth, hence eleven
    // pieces; city 2 has no zero, so its set is complete, with a two-digit count at the end; city
    // 6 has four different pieces.
    d->getThemeByIndex(1)->setCollectsArr({2, 1, 3, 1, 0, 1, 4, 1, 1, 2, 1, 1});
    d->getThemeByIndex(2)->setCollectsArr({2, 1, 3, 1, 1, 1, 4, 1, 1, 2, 1, 12});
    d->getThemeByIndex(6)->setCollectsArr({1, 0, 0, 2, 0, 0, 1, 0, 0, 0, 0, 1});
    int n = 0;
    for (const auto& entry : d->getMyAchieve()->getMyAchieveDict()) {
        AchieveNode* node = entry.second.get();
        ++n;
        // Spreads the levels by position in the dictionary: the 3rd, 10th and 17th have all their
        // levels done, the 1st, 6th and 11th have one. Where both tests match, as at 31, the first
        // wins. The level is set before the target is read below, since the target is for the next
        // level.
        if (n % 7 == 3) {
            node->setCurLevel(node->getTotalLevels());
        } else if (n % 5 == 1) {
            node->setCurLevel(1);
        }
        const int needed = node->getNeeded4NextLevel();
        // Three claimable, the rest part of the way there.
        const int value = n <= 3 ? needed : needed / 2;
        // For the lowest kind a smaller value is the better one, so three above the target is
        // still short of it. With a target of 10, such a node gets 13, or exactly 10 among the
        // first three; the other kinds get 5, or 10 among the first three.
        node->setCurValue(node->getKind() == AchieveNode::kKindLowest ? needed + 3 : value);
        if (n <= 3 && node->getKind() == AchieveNode::kKindLowest) node->setCurValue(needed);
        node->setGeneralValue(value * 7 + n);
    }
}

// Answers an open question as its right button would, by calling the action directly. Only direct
// children of the scene are looked at, and a question without an action is passed over.
void pressOkay(eng::Scene* scene) {
    for (eng::Node* n : scene->getChildren()) {
        if (auto* ask = dynamic_cast<UniversalAttentionLayer*>(n)) {
            if (ask->rightAction) ask->rightAction();
        }
    }
}

void collections(Gallery& g, const std::string& name, bool deep, int index, bool video, bool watched) {
    g.shoot(name, [=](eng::Scene* scene) {
        deep ? deepRecord() : freshRecord();
        withVideo(video);
        CollectsLayer* c = CollectsLayer::create(nullptr, index);
        scene->addChild(c, 1000);
        // Follows the player's order: touch the button, agree to the question, see the video to
        // its end. Out of order nothing would happen, since pressOkay() needs the question on the
        // scene and watch() needs a callback.
        if (watched) {
            c->onTouchWatchVideo(nullptr);
            pressOkay(scene);
            readyVideo().watch();
        }
    });
}

void newPieces(Gallery& g, const std::string& name, std::vector<int> found, double seconds) {
    g.shoot(
        name,
        [found](eng::Scene* scene) {
            deepRecord();
            GameTheme* city = data()->getThemeByIndex(6);
            // found[i] is the number of new copies of piece i, counted from 0: {0, 1, 0, 1, 0, 0,
            // 2, ...} adds one each of pieces 1 and 3 and two of piece 6. They go into the record
            // before the layer is made, so its counts already include them.
            for (size_t i = 0; i < found.size(); ++i) {
                for (int k = 0; k < found[i]; ++k) city->addACollect(static_cast<int>(i));
            }
            // The layer gets a bare pointer into the lambda's own copy of the vector, which lives
            // until shoot() returns and so covers the whole run of the shot.
            scene->addChild(HaveNewCollectLayer::create(city, found.data()), 1000);
        },
        seconds);
}

void newStar(Gallery& g, const std::string& name, int city, int stars) {
    g.shoot(name, [city, stars](eng::Scene* scene) {
        freshRecord();
        GameTheme* t = data()->getThemeByIndex(city);
        t->unLockTheme();
        t->setStarCount(stars);
        t->setCurCollectLevel(std::min(stars, 4));
        t->setCollectsArr(std::vector<int>(12, 1));
        scene->addChild(HaveANewStarRewardsLayer::create(t), 1000);
    });
}

void achievements(Gallery& g, const std::string& name, bool deep, bool video) {
    g.shoot(name, [deep, video](eng::Scene* scene) {
        deep ? deepRecord() : freshRecord();
        withVideo(video);
        scene->addChild(AchieveLayer::create(data()->getMyAchieve()->getMyAchieveDict()), 1000);
    });
}

void profile(Gallery& g, const std::string& name, bool deep) {
    g.shoot(name, [deep](eng::Scene* scene) {
        deep ? deepRecord() : freshRecord();
        scene->addChild(ProfileLayer::create(data()->getMyAchieve()->getMyAchieveDict(), deep ? 2 : 1), 1000);
    });
}

void avatars(Gallery& g, const std::string& name, int chosen) {
    g.shoot(name, [chosen](eng::Scene* scene) {
        deepRecord();
        ChangeAvatarLayer* a = ChangeAvatarLayer::create(data()->getAvatarIndex());
        scene->addChild(a, 1000);
        // The deep record holds avatar 7, so choosing another one shows the selection moved away
        // from the stored one.
        a->chooseAvatar(chosen);
    });
}

void nameEditor(Gallery& g, const std::string& name, bool deep, const std::string& typed,
                const std::string& composing) {
    g.shoot(name, [=](eng::Scene* scene) {
        deep ? deepRecord() : freshRecord();
        InputNameLayer* in = InputNameLayer::create(data()->getUserName());
        scene->addChild(in, 1000);
        eng::TextInput& keys = eng::TextInput::getInstance();
        // The editor opens with the stored name. As many deletions as a name may have characters
        // empty it, so that only `typed` remains.
        for (int i = 0; i < InputNameLayer::kMaxNameLength; ++i) keys.deleteBackward();
        if (!typed.empty()) keys.insertText(typed);
        // Composed text is set, not inserted: it is what an input method shows before the player
        // commits it.
        if (!composing.empty()) keys.setComposition(composing);
    });
}

void collectionsSection(Gallery& g) {
    // Holds the caller's record while the shots put others in its place, so that it is still there
    // to be given back at the end.
    eng::RefPtr<GameData> kept(data());
    eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile("AllCollects.plist");

    collections(g, "collections_fresh_city_1", false, 1, false, false);
    collections(g, "collections_deep_city_1_eleven_pieces", true, 1, true, false);
    collections(g, "collections_deep_city_2_claimable", true, 2, true, false);
    collections(g, "collections_deep_city_2_claimable_doubled", true, 2, true, true);
    collections(g, "collections_deep_city_10_locked", true, 10, false, false);
    newPieces(g, "new_pieces_one_row", {0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0.5);
    newPieces(g, "new_pieces_three_row", {0, 1, 0, 1, 0, 0, 2, 0, 0, 0, 0, 0}, 0.5);
    newPieces(g, "new_pieces_twelve_row", std::vector<int>(12, 1), 0.5);
    // The same twelve pieces as in the shot before, run for 3.5 seconds instead of 0.5 to catch
    // them at rest.
    newPieces(g, "new_pieces_twelve_landed", std::vector<int>(12, 1), 3.5);
    newStar(g, "new_star_first_of_city_1", 1, 0);
    newStar(g, "new_star_city_3_fourth", 3, 4);
    newStar(g, "new_star_city_10_at_five", 10, 5);
    achievements(g, "achievements_fresh", false, false);
    achievements(g, "achievements_deep_video", true, true);
    profile(g, "profile_fresh", false);
    profile(g, "profile_deep", true);
    avatars(g, "avatar_chooser", 3);
    nameEditor(g, "name_editor_empty", false, "", "");
    nameEditor(g, "name_editor_composing", true, "Zoë Çağ", "ıl");

    // The video is a static and lives on after the section, so a callback left in it would keep
    // alive whatever it captured.
    readyVideo().rewardCallback = nullptr;
    withVideo(false);
    DataManager::sharedDataManager()->setMyData(kept.get());
}

}  // namespace

PELORA_GALLERY_SECTION("collections", collectionsSection);
