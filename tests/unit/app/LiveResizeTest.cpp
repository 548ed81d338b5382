// The screens are laid out once, for the launch window's shape. A window that changes shape
// later (a live resize, fullscreen on a screen of another shape, a phone turned) shows that
// same design whole, between bars: every item of the HUD and every card cell stays inside
// what the player sees.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "app/OrientationGuard.h"
#include "app/PageProbe.h"
#include "app/TransitionScene.h"
#include "data/DataManager.h"
#include "data/GameData.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/input/Menu.h"
#include "engine/render/Sprite.h"
#include "home/HudLayer.h"
#include "home/UIHomeLayer.h"
#include "play/BuyCardLayer.h"
#include "play/CardLayer.h"
#include "play/GameCell.h"
#include "play/GameControler.h"
#include "play/GameLayer.h"
#include "play/PauseLayer.h"
#include "ui/ScaleSpriteMenuItem.h"
#include "ui/StrokeLabel.h"
#include "unit/app/AppTestSupport.h"

namespace {

class LiveResizeTest : public AppTest {
protected:
    void launchAt(float w, float h) {
        eng::Director::getInstance()->setFrameSize(w, h);
        ASSERT_TRUE(GameApp::sharedGameApp()->applicationDidFinishLaunching());
        stepFrames(2);
    }
    GameLayer* round() const {
        eng::Scene* s = eng::Director::getInstance()->getRunningScene();
        if (!s) return nullptr;
        for (eng::Node* c : s->getChildren())
            if (auto* flow = dynamic_cast<GameControler*>(c)) return flow->getCurGame();
        return nullptr;
    }
    // Into a round of four cards through the city's play path.
    GameLayer* playFourCards() {
        GameTheme* theme = DataManager::sharedDataManager()->getMyData()->getThemeByIndex(1);
        eng::Director::getInstance()->replaceSceneWithCrossFade(TransitionScene::create(theme, kTransitionToGame),
                                                                0.2f);
        step(0.4);
        step(1.2);
        GameLayer* game = round();
        if (!game || !game->getBuyCardLayer()) return nullptr;
        eng::Node* choice = game->getBuyCardLayer()->getCardsArr().at(3);
        for (eng::Node* child : choice->getChildren())
            if (dynamic_cast<eng::Menu*>(child))
                if (eng::Node* item = child->getChildByTag(BuyCardLayer::kCardButtonTag + 4)) tapNode(item);
        step(3);
        return game->getCurGameState() == GamePlaying ? game : nullptr;
    }
    // The part of the window the game's picture covers, in window pixels (y down).
    static eng::Rect shownArea() {
        eng::Director* d = eng::Director::getInstance();
        eng::Rect v = d->getViewportInPixels();
        eng::Size f = d->getFrameSize();
        float x0 = std::max(0.0f, v.getMinX()), y0 = std::max(0.0f, v.getMinY());
        float x1 = std::min(f.width, v.getMaxX()), y1 = std::min(f.height, v.getMaxY());
        return {x0, y0, x1 - x0, y1 - y0};
    }
    // Names the nodes whose box leaves the shown area.
    static std::vector<std::string> cutOff(const std::vector<std::pair<std::string, eng::Node*>>& nodes) {
        eng::Director* d = eng::Director::getInstance();
        const eng::Rect area = shownArea();
        std::vector<std::string> out;
        for (const auto& [name, node] : nodes) {
            if (!node || !node->getParent()) {
                out.push_back(name + " (missing)");
                continue;
            }
            eng::Rect box = node->boundingBox();
            for (eng::Vec2 corner :
                 {eng::Vec2(box.getMinX(), box.getMinY()), eng::Vec2(box.getMaxX(), box.getMaxY())}) {
                eng::Vec2 p = d->convertToUI(node->getParent()->convertToWorldSpace(corner));
                if (p.x < area.getMinX() - 0.5f || p.x > area.getMaxX() + 0.5f || p.y < area.getMinY() - 0.5f ||
                    p.y > area.getMaxY() + 0.5f) {
                    out.push_back(name);
                    break;
                }
            }
        }
        return out;
    }
    static std::vector<std::pair<std::string, eng::Node*>> hudItems() {
        std::vector<std::pair<std::string, eng::Node*>> out;
        HudLayer* hud =
            UIHomeLayer::currentHomeLayerPointer ? UIHomeLayer::currentHomeLayerPointer->getHudLayer() : nullptr;
        if (!hud) return {{"hud", nullptr}};
        int i = 0;
        for (eng::Node* c : hud->getChildren())
            if (c->isVisible()) out.emplace_back("hud child " + std::to_string(i++), c);
        out.emplace_back("avatar", hud->getAvatarSprite());
        out.emplace_back("name", hud->getNameLabel());
        return out;
    }
    static std::vector<std::pair<std::string, eng::Node*>> roundItems(GameLayer* game) {
        std::vector<std::pair<std::string, eng::Node*>> out{{"home button", game->getHomeItem()},
                                                            {"settings button", game->getSettingItem()}};
        for (CardLayer* card : game->getCards()) {
            const std::string c = "card " + std::to_string(card->getCardIndex());
            out.emplace_back(c + " bingo button", card->getBingoItem());
            int i = 0;
            for (GameCell* cell : card->getCellsArr()) out.emplace_back(c + " cell " + std::to_string(i++), cell);
        }
        return out;
    }
};

TEST_F(LiveResizeTest, ALiveResizeKeepsTheLaunchDesignWholeInsideTheNewWindow) {
    launchAt(1136, 640);
    eng::Director* d = eng::Director::getInstance();
    const eng::Size design = d->getDesignResolutionSize();
    struct Case {
        float w, h;
    } cases[] = {{800, 600}, {1920, 1080}, {600, 900}, {2560, 800}, {284, 160}};
    // The name's box reaches past the top edge by a few points at its own size too.
    const std::vector<std::string> hudAtLaunch = cutOff(hudItems());
    ASSERT_LE(hudAtLaunch.size(), 2u);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        d->setFrameSize(c.w, c.h);
        stepFrames(1);
        EXPECT_EQ(d->getDesignResolutionSize(), design) << "the screens keep their launch layout";
        EXPECT_EQ(cutOff(hudItems()), hudAtLaunch);
    }
    d->setFrameSize(1136, 640);
    GameLayer* game = playFourCards();
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->getCards().size(), 4u);
    // The cards beyond the first two wait in the scroll view beside them, at any size.
    const std::vector<std::string> atLaunch = cutOff(roundItems(game));
    ASSERT_EQ(atLaunch.size(), 2 * 26u);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "in the round " << c.w << "x" << c.h);
        d->setFrameSize(c.w, c.h);
        stepFrames(1);
        EXPECT_EQ(cutOff(roundItems(game)), atLaunch);
    }
}

// The bars are the game's colour, the picture inside them is the game's, and a touch
// lands where the player sees the point it is on.
TEST_F(LiveResizeTest, TheBarsAreTheGamesColourAndTouchesGoThroughTheSameFit) {
    launchAt(1136, 640);
    eng::Director* d = eng::Director::getInstance();
    d->setFrameSize(800, 600);
    stepFrames(1);
    const eng::Rect v = d->getViewportInPixels();
    EXPECT_NEAR(v.getMinX(), 0, 0.5);
    EXPECT_NEAR(v.getMinY(), (600 - 800 * 320 / 568.0) / 2, 0.5);
    EXPECT_TRUE(colorNear(pixelAt(400, 2), GameApp::kBarColor, 0));
    EXPECT_TRUE(colorNear(pixelAt(400, 597), GameApp::kBarColor, 0));
    const eng::Vec2 centre = d->convertToGL({400, 300});
    EXPECT_NEAR(centre.x, 284, 0.01);
    EXPECT_NEAR(centre.y, 160, 0.01);
    const eng::Vec2 corner = d->convertToGL({0, v.getMaxY()});
    EXPECT_NEAR(corner.x, 0, 0.01);
    EXPECT_NEAR(corner.y, 0, 0.01);
}

// A phone turned mid-round: the landscape layout stays, the whole of it in the band the
// portrait window has, under the notice that pauses the round; turned back, the notice goes
// and the round waits in its pause for the player.
TEST_F(LiveResizeTest, APhoneTurnedMidRoundShowsTheNoticePausesAndKeepsEverythingOnScreen) {
    launchAt(844, 390);
    OrientationGuard::getInstance()->setEnabled(true);
    GameLayer* game = playFourCards();
    ASSERT_NE(game, nullptr);
    OrientationGuard* guard = OrientationGuard::getInstance();
    const std::vector<std::string> atLaunch = cutOff(roundItems(game));
    EXPECT_FALSE(guard->isNoticeShown());
    EXPECT_FALSE(game->isRoundPaused());

    eng::Director* d = eng::Director::getInstance();
    d->setFrameSize(390, 844);
    stepFrames(2);
    EXPECT_TRUE(guard->isNoticeShown());
    EXPECT_TRUE(game->isRoundPaused());
    EXPECT_EQ(cutOff(roundItems(game)), atLaunch);
    const std::string probe = PageProbe::describe();
    EXPECT_NE(probe.find("\"notice\":true"), std::string::npos) << probe;
    EXPECT_NE(probe.find("\"paused\":true"), std::string::npos) << probe;
    const int calls = game->getCalledCount();
    step(20);
    EXPECT_EQ(game->getCalledCount(), calls) << "no ball is called behind the notice";
    ASSERT_TRUE(saveFrame(dataDir() + "turned.png"));

    // The notice takes the touches that would otherwise resume the round behind it.
    tapNode(game->getPauseLayer());
    stepFrames(2);
    EXPECT_TRUE(game->isRoundPaused());

    d->setFrameSize(844, 390);
    stepFrames(2);
    EXPECT_FALSE(guard->isNoticeShown());
    EXPECT_TRUE(game->isRoundPaused()) << "the player resumes when ready, as after a lost focus";
    EXPECT_EQ(cutOff(roundItems(game)), atLaunch);
}

TEST_F(LiveResizeTest, APortraitStartIsLaidOutForLandscapeUnderTheNotice) {
    launchAt(390, 844);
    OrientationGuard::getInstance()->setEnabled(true);
    stepFrames(2);
    eng::Director* d = eng::Director::getInstance();
    EXPECT_NEAR(d->getDesignResolutionSize().width, 844 * 320 / 390.0, 0.5);
    EXPECT_NEAR(d->getDesignResolutionSize().height, 320, 0.01);
    EXPECT_TRUE(OrientationGuard::getInstance()->isNoticeShown());
    const std::vector<std::string> hudInPortrait = cutOff(hudItems());
    d->setFrameSize(844, 390);
    stepFrames(2);
    EXPECT_EQ(cutOff(hudItems()), hudInPortrait);
    EXPECT_LE(hudInPortrait.size(), 2u);
    EXPECT_FALSE(OrientationGuard::getInstance()->isNoticeShown());
    EXPECT_FALSE(d->hasBars()) << "turned, the phone is the shape the layout was made for";
    // The page's test finds the avatar to tap from what the probe tells it.
    const std::string probe = PageProbe::describe();
    EXPECT_NE(probe.find("\"avatar\":{\"x\":"), std::string::npos) << probe;
    EXPECT_NE(probe.find("\"notice\":false"), std::string::npos) << probe;
}

}  // namespace
