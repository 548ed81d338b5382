#pragma once
// The collections, achievements and profile screens headless: the home dialogs' fixture
// with the jigsaw and avatar sheets loaded too, and the helpers these screens' tests share.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "data/AchieveNode.h"
#include "engine/input/MenuItem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "screens/home/HomeDialogsTestSupport.h"
#include "ui/CustomLabel.h"
#include "ui/DialogMenu.h"
#include "ui/ScaleSpriteMenuItem.h"
#include "ui/UniversalAttentionLayer.h"

class CollectionsTest : public HomeDialogTest {
protected:
    void SetUp() override {
        HomeDialogTest::SetUp();
        for (const char* sheet : {"AllCollects.plist", "Avatars.plist", "GameLayer.plist"}) {
            ASSERT_TRUE(eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet)) << sheet;
        }
    }

    GameTheme* city(int index) { return data()->getThemeByIndex(index); }
    int coins() { return DataManager::sharedDataManager()->getMyInfo()->getTotalCoins(); }
    // An open city holding these copies of its pieces.
    GameTheme* cityWith(int index, std::vector<int> copies, int stars = 0) {
        GameTheme* t = city(index);
        t->unLockTheme();
        t->setCollectsArr(std::move(copies));
        t->setStarCount(stars);
        t->setCurCollectLevel(stars < 4 ? stars : 4);
        return t;
    }

    // The question a video button asks, answered with "Okay" (right) or "Cancel" (left).
    void answerQuestion(bool okay, const std::string& text) {
        std::vector<UniversalAttentionLayer*> asks = childrenOf<UniversalAttentionLayer>();
        ASSERT_EQ(asks.size(), 1u);
        std::vector<std::string> texts = textsUnder(asks[0]);
        EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end()) << text;
        DialogMenu* menu = okay ? asks[0]->getRightMenu() : asks[0]->getLeftMenu();
        ASSERT_TRUE(tapNode(menu->getChildren().at(0)));
        step(0.5);
        EXPECT_TRUE(childrenOf<UniversalAttentionLayer>().empty());
    }

    // Every descendant of root of type T, depth first.
    template <class T>
    static std::vector<T*> descendantsOf(eng::Node* root) {
        std::vector<T*> out;
        std::function<void(eng::Node*)> walk = [&](eng::Node* n) {
            if (auto* t = dynamic_cast<T*>(n)) out.push_back(t);
            for (eng::Node* c : n->getChildren()) walk(c);
        };
        walk(root);
        return out;
    }
    // Shown on screen: the node and all its ancestors are visible.
    static bool shown(const eng::Node* n) {
        for (; n; n = n->getParent()) {
            if (!n->isVisible()) return false;
        }
        return true;
    }

    DialogRecorder hud;
};
