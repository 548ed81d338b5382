/*
 * Builds the stage on which tests of round screens run and watches what those screens do. SetUp
 * loads the sheets, routes sound requests into a list in the fixture and only then runs the scene,
 * so a test starts with all three in place. Tests then query that list or search the node tree
 * from a root they choose. A stub delegate stands in for the round, handing out a theme and factor
 * fixed at construction.
 */
#pragma once
// A running round-sized scene with the round's sheets, a recorder of every sound the
// screens ask for, and finders for what the player would see.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/GameTheme.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Scene.h"
#include "engine/render/LabelProtocol.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "play/RoundInfoDelegate.h"
#include "support/HeadlessTest.h"
#include "support/NodeText.h"
#include "ui/UiServices.h"

namespace roundscreens {

struct Sound {
    std::string what;  // "play" or "unload"
    std::string name;
    double time;
};

// The round loop as the info panel and the ranking see it.
class FakeRound : public RoundInfoDelegate {
public:
    explicit FakeRound(int themeIndex, int baseFactor = 1)
        : theme_(GameTheme::create(themeIndex, eng::Value(), nullptr)), baseFactor_(baseFactor) {}
    // Appends instead of overwriting, so a test can check the order of notifications and spot
    // repeated ones.
    void onLeftBingosChanged(int left) override { lefts.push_back(left); }
    int getBaseFactor() override { return baseFactor_; }
    GameTheme* getRoundTheme() override { return theme_.get(); }
    std::vector<int> lefts;

private:
    eng::RefPtr<GameTheme> theme_;
    int baseFactor_;
};

class DisplayTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        for (const char* sheet :
             {"UIOthers.plist", "LeveUpAndSettings.plist", "ShopAndPowerUp.plist", "GameLayer.plist"}) {
            // A failed ASSERT leaves SetUp at once, so the hooks are then not set and scene_ stays
            // null.
            ASSERT_TRUE(eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet)) << sheet;
        }
        UiServices::SoundHooks hooks;
        // The lambdas capture this and write to its sounds, so they may run only while the fixture
        // is alive.
        hooks.playEffect = [this](const std::string& f) { sounds.push_back({"play", f, now()}); };
        hooks.unloadEffect = [this](const std::string& f) { sounds.push_back({"unload", f, now()}); };
        UiServices::get().setSoundHooks(std::move(hooks));
        scene_ = eng::Scene::create();
        runScene(scene_);
    }
    static double now() { return eng::Director::getInstance()->getTotalTime(); }

    std::vector<std::string> played() const {
        std::vector<std::string> names;
        for (const Sound& s : sounds)
            if (s.what == "play") names.push_back(s.name);
        return names;
    }
    int countPlayed(const std::string& name) const {
        int n = 0;
        // The conditional takes in the whole && test: play a, unload a, play a counts 2 for "a".
        for (const Sound& s : sounds) n += s.what == "play" && s.name == name ? 1 : 0;
        return n;
    }

    // Depth first, testing root before its children, so the first match in child order wins.
    // Visibility is ignored; combine with shown() when it matters.
    static eng::Node* findNode(eng::Node* root, const std::function<bool(eng::Node*)>& match) {
        if (!root) return nullptr;
        if (match(root)) return root;
        for (eng::Node* c : root->getChildren()) {
            if (eng::Node* found = findNode(c, match)) return found;
        }
        return nullptr;
    }
    static eng::Node* labelWithText(eng::Node* root, const std::string& text) {
        return findNode(root, [&](eng::Node* n) {
            auto* l = dynamic_cast<eng::LabelProtocol*>(n);
            return l && l->getString() == text;
        });
    }
    static std::string textOf(const eng::Node* n) { return nodetext::textOf(n); }
    // Whether the sprite shows the named frame of the loaded sheets.
    static bool shows(const eng::Node* n, const std::string& frame) {
        auto* s = dynamic_cast<const eng::Sprite*>(n);
        eng::SpriteFrame* f = eng::SpriteFrameCache::getInstance().getSpriteFrameByName(frame);
        // An unknown frame name also gives false, just like a sprite showing another frame.
        return s && f && s->isFrameDisplayed(f);
    }
    // Visible on screen: the node and every ancestor.
    static bool shown(const eng::Node* n) {
        for (; n; n = n->getParent())
            if (!n->isVisible()) return false;
        // Reached for a null or detached node too, so check a finder's result for null first.
        return true;
    }

    std::vector<Sound> sounds;
    eng::Scene* scene_ = nullptr;
};

}  // namespace roundscreens
