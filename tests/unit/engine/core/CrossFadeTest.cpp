/*
 * Renders a cross-fade between two flat-coloured scenes and reads back pixels to see how far it
 * has got, while a shared journal shows which lifecycle calls were made. The first scene must be
 * running before the fade is requested, and one frame is then spent starting it. Frames are 1/60
 * s, so six more reach the middle of a 0.2 s fade.
 */
#include <algorithm>

#include "engine/core/Director.h"
#include "engine/core/LayerColor.h"
#include "engine/core/Scene.h"
#include "support/RenderTestSupport.h"

using namespace eng;

namespace {

// A full-screen colour scene that writes its lifecycle calls into a shared journal.
class JournalScene : public Scene {
public:
    static JournalScene* create(const std::string& name, Color4B colour, std::vector<std::string>* journal) {
        auto* s = new JournalScene();
        s->name_ = name;
        // Set before the scene can run, because the lifecycle methods use the journal without a
        // null check.
        s->journal_ = journal;
        bool ok = s->init();
        if (ok) s->addChild(LayerColor::create(colour));
        return finishCreate(s, ok);
    }
    void onEnter() override {
        // On entering, the base class goes first and the entry follows. On exit and cleanup the
        // entry is written before the base class does its work.
        Scene::onEnter();
        journal_->push_back(name_ + ".onEnter");
    }
    void onEnterTransitionDidFinish() override {
        Scene::onEnterTransitionDidFinish();
        journal_->push_back(name_ + ".didFinish");
    }
    void onExit() override {
        journal_->push_back(name_ + ".onExit");
        Scene::onExit();
    }
    void cleanup() override {
        journal_->push_back(name_ + ".cleanup");
        Scene::cleanup();
    }

private:
    std::string name_;
    std::vector<std::string>* journal_ = nullptr;
};

// Gives -1 for an entry that is missing. That would sort before every real position, so presence
// has to be checked before two positions are compared.
long indexOf(const std::vector<std::string>& j, const std::string& e) {
    auto it = std::find(j.begin(), j.end(), e);
    return it == j.end() ? -1 : it - j.begin();
}

}  // namespace

class CrossFadeTest : public RenderTest {
protected:
    // Outlives the scenes, which the fixture frees after the test body.
    std::vector<std::string> journal;
};

TEST_F(CrossFadeTest, HalfWayBothScenesShowBlendedThenOnlyTheNewOne) {
    runScene(JournalScene::create("old", {255, 0, 0, 255}, &journal));
    EXPECT_TRUE(colorNear(pixelAt(500, 300), {255, 0, 0, 255}));

    auto* incoming = JournalScene::create("new", {0, 0, 255, 255}, &journal);
    Director::getInstance()->replaceSceneWithCrossFade(incoming, 0.2f);
    stepFrames(1);  // the fade starts
    // The starting frame shows the incoming scene at no strength yet, so the old red is still
    // whole.
    EXPECT_TRUE(colorNear(pixelAt(500, 300), {255, 0, 0, 255}, 3));
    stepFrames(6);  // 0.1 s into the fade
    // At half strength red and blue each contribute about 127.5 of 255, and the tolerance of 4
    // absorbs rounding and small timing differences.
    EXPECT_TRUE(colorNear(pixelAt(500, 300), {128, 0, 127, 255}, 4));
    // In the middle of the fade both scenes are live: the old one has not exited, and the new one
    // has entered but has not been told that the transition finished.
    EXPECT_EQ(indexOf(journal, "old.onExit"), -1);
    EXPECT_EQ(indexOf(journal, "new.didFinish"), -1);
    EXPECT_GE(indexOf(journal, "new.onEnter"), 0);

    // Together with the 0.1 s already spent this passes the 0.2 s mark, so the handover is
    // complete.
    step(0.2);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), incoming);
    EXPECT_TRUE(colorNear(pixelAt(500, 300), {0, 0, 255, 255}));
    long exitOld = indexOf(journal, "old.onExit");
    long cleanupOld = indexOf(journal, "old.cleanup");
    long finishNew = indexOf(journal, "new.didFinish");
    ASSERT_GE(exitOld, 0);
    ASSERT_GE(cleanupOld, 0);
    ASSERT_GE(finishNew, 0);
    EXPECT_LT(exitOld, cleanupOld);
    EXPECT_LT(indexOf(journal, "new.onEnter"), exitOld);
    EXPECT_LT(exitOld, finishNew);
    // The new scene entered at the start of the fade and must not enter again when it becomes the
    // running scene.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "new.onEnter"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "new.didFinish"), 1);
}

TEST_F(CrossFadeTest, HalfWayTheWholeIncomingSceneShows) {
    runScene(JournalScene::create("old", {0, 0, 0, 255}, &journal));
    // The incoming scene: blue with a white block in each corner of the design area.
    auto* incoming = JournalScene::create("new", {0, 0, 255, 255}, &journal);
    // The 142 x 80 blocks reach the outer edges exactly, as 426 + 142 = 568 and 240 + 80 = 320. An
    // incoming scene drawn shifted or scaled would therefore miss some of the probes.
    for (Vec2 corner : {Vec2(0, 0), Vec2(426, 0), Vec2(0, 240), Vec2(426, 240)}) {
        LayerColor* l = LayerColor::create({255, 255, 255, 255}, 142, 80);
        l->setPosition(corner);
        incoming->addChild(l);
    }
    Director::getInstance()->replaceSceneWithCrossFade(incoming, 0.2f);
    stepFrames(7);  // the fade starts, then 0.1 s into it
    // The old scene is black, so half-way each pixel is half the incoming colour: white gives 128
    // in each channel and blue gives (0, 0, 128). Probes between the corners make sure that the
    // blocks have not spread.
    struct Probe {
        Vec2 at;
        Color4B colour;
    } probes[] = {
        {{10, 10}, {128, 128, 128, 255}},   {{560, 10}, {128, 128, 128, 255}}, {{10, 310}, {128, 128, 128, 255}},
        {{560, 310}, {128, 128, 128, 255}}, {{284, 160}, {0, 0, 128, 255}},    {{284, 10}, {0, 0, 128, 255}},
        {{10, 160}, {0, 0, 128, 255}},
    };
    for (const Probe& p : probes) EXPECT_TRUE(colorNear(pixelAtPoint(p.at), p.colour, 4)) << p.at.x << ", " << p.at.y;
}
