#pragma once
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "support/HeadlessTest.h"
#include "ui/DialogLayer.h"

// Remembers what a dialog told it, and whether the dialog was still on screen at the time.
struct DialogEvents : DialogLayerDelegate {
    std::vector<std::string> events;
    bool wasRunningWhenClosed = false;
    bool hadParentWhenClosed = false;
    void dialogLayerClosed(DialogLayer* d) override {
        events.push_back("closed");
        wasRunningWhenClosed = d->isRunning();
        hadParentWhenClosed = d->getParent() != nullptr;
    }
    void gameDataChanged(DialogLayer*) override { events.push_back("changed"); }
};

// A target for menu selectors that counts its calls.
class Presses : public eng::Ref {
public:
    static Presses* create() {
        auto* p = new Presses();
        p->autorelease();
        return p;
    }
    void press(eng::Ref*) { ++count; }
    void pressed(eng::Ref*) { events.push_back("press"); }
    void released(eng::Ref*) { events.push_back("release"); }
    int count = 0;
    std::vector<std::string> events;
};

// Tests that show the game's own pictures.
class UiTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        for (const char* sheet : {"UIOthers.plist", "LeveUpAndSettings.plist", "ShopAndPowerUp.plist",
                                  "GameLayer.plist", "HomeLayer.plist"}) {
            ASSERT_TRUE(eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet)) << sheet;
        }
    }
    static eng::Sprite* picture(const char* name) { return eng::Sprite::createWithName(name); }
};
