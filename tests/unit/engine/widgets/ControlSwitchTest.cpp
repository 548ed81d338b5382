#include "engine/widgets/ControlSwitch.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/text/LabelTTF.h"
#include "support/WidgetTestSupport.h"

using namespace eng;

namespace {

struct Listener : Ref {
    std::vector<bool> values;
    void changed(Ref* sender) { values.push_back(static_cast<ControlSwitch*>(sender)->isOn()); }
};

ControlSwitch* makeSwitch() {
    return ControlSwitch::create(Sprite::create("switch-mask.png"), Sprite::create("switch-on.png"),
                                 Sprite::create("switch-off.png"), Sprite::create("switch-thumb.png"),
                                 LabelTTF::create("ON", "Arial", 15), LabelTTF::create("OFF", "Arial", 15));
}

// A swallowing layer at priority 0 under the switch, like a dialog.
struct Blocker : Layer {
    int touches = 0;
    bool onTouchBegan(Touch*) override {
        ++touches;
        return true;
    }
};

}  // namespace

class ControlSwitchTest : public WidgetTest {};

TEST_F(ControlSwitchTest, TapsAndDragsChangeTheValueAndTellBothKindsOfListener) {
    Scene* scene = Scene::create();
    runScene(scene);
    auto* blocker = new Blocker();
    blocker->init();
    blocker->autorelease();
    blocker->setTouchEnabled(true);
    scene->addChild(blocker);
    ControlSwitch* sw = makeSwitch();
    ASSERT_NE(sw, nullptr);
    sw->setPosition(200, 100);  // 40 x 16 points
    blocker->addChild(sw);
    Listener l;
    int calls = 0;
    sw->setValueChangedHandler(&l, menu_selector(Listener::changed));
    sw->setValueChangedCallback([&](ControlSwitch*) { ++calls; });

    EXPECT_TRUE(sw->isOn());
    tap({200, 100});
    EXPECT_FALSE(sw->isOn());
    step(0.3);
    EXPECT_FLOAT_EQ(sw->getThumbPosition(), 0.0f);
    EXPECT_EQ(blocker->touches, 0);  // the switch swallowed it

    // A drag that ends on the same side changes nothing; past the middle it does.
    touchDown(0, {192, 100});
    touchMove(0, {198, 100});  // a quarter of the thumb's travel
    touchUp(0, {198, 100});
    EXPECT_FALSE(sw->isOn());
    touchDown(0, {192, 100});
    touchMove(0, {200, 100});
    touchMove(0, {215, 100});
    touchUp(0, {215, 100});
    EXPECT_TRUE(sw->isOn());

    sw->setOn(true, false);  // same value: no event
    sw->setOn(false, true);
    EXPECT_EQ(l.values, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(calls, 3);

    tap({100, 100});  // outside: the dialog gets it
    EXPECT_EQ(blocker->touches, 1);
}
