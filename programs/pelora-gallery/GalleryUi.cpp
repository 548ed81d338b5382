// The dialogs and widgets every screen is made of.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/backends/headless/HeadlessApplication.h"
#include "engine/core/Director.h"
#include "engine/core/LayerColor.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/WallClock.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "home/GameScrollView.h"
#include "programs/pelora-gallery/Gallery.h"
#include "ui/AlertLayer.h"
#include "ui/AttentionLayer.h"
#include "ui/Click.h"
#include "ui/CustomLabel.h"
#include "ui/DoubleAlertLayer.h"
#include "ui/HorizontalProgressBar.h"
#include "ui/PromptLayer.h"
#include "ui/RewardsAttentionLayer.h"
#include "ui/RewardsNotice.h"
#include "ui/SimpleAlert.h"
#include "ui/StrokeLabel.h"
#include "ui/StrokeLabelSequence.h"
#include "ui/UniversalAttentionLayer.h"

namespace {

// Stacks one line of text for each size from the top of the 320-high screen downwards, then places
// single samples of the other fonts and label kinds at fixed spots near the bottom.
void labels(eng::Scene* scene) {
    // Each line sits below the previous one by its own drawn height, so none
    // overlap.
    float top = 312;
    // A label that can't be created is skipped and leaves top unchanged, so the next size takes
    // its place without a gap.
    for (float size : {12.0f, 20.0f, 25.0f, 26.0f, 32.0f, 48.0f}) {
        char text[64];
        std::snprintf(text, sizeof text, "%g pt: Bingo 12,345", size);
        if (CustomLabel* l = CustomLabel::create(text, size, CustomLabel::AardvarkBold)) {
            // The content size is measured before scaling, so it is multiplied by the scale to get
            // the height as drawn.
            float height = l->getContentSize().height * l->getScale();
            l->setPosition(284, top - height / 2);
            scene->addChild(l);
            top -= height;
        }
    }
    if (CustomLabel* b = CustomLabel::create("Butter35 natural: level 12", -1, CustomLabel::Butter35)) {
        b->setPosition(400, 70);
        scene->addChild(b);
    }
    if (CustomLabel* big = CustomLabel::create("160: 42", 40, CustomLabel::AardvarkBold160)) {
        big->setPosition(90, 45);
        scene->addChild(big);
    }
    if (StrokeLabel* s = StrokeLabel::create("StrokeLabel Bob", CustomLabel::AardvarkBold, 20, 1, {0, 0, 0})) {
        s->setPosition(400, 40);
        scene->addChild(s);
    }
    // The sequence is made for three labels, and setString then passes one text for each of them.
    auto* seq = StrokeLabelSequence<CustomLabel>::create(3, CustomLabel::AardvarkBold, 20, 1, {0, 0, 0});
    if (seq) {
        seq->setString("You got ", "+250", " Coins");
        seq->getLabel(1)->setColor({255, 255, 0});
        seq->setPosition(400, 14);
        scene->addChild(seq);
    }
}

// Draws the bar at both ends of its range and in the middle, in rows at y 250, 170 and 90, with
// the percentage written to the left.
void progressBars(eng::Scene* scene) {
    float y = 250;
    for (float percent : {0.0f, 50.0f, 100.0f}) {
        // The backing is a separate sprite at the same position, added before the bar so that the
        // bar is drawn over it.
        if (eng::Sprite* back = eng::Sprite::createWithName("GenPowerUp_PreBk.png")) {
            back->setPosition(284, y);
            scene->addChild(back);
        }
        HorizontalProgressBar* bar = HorizontalProgressBar::create(
            eng::Sprite::createWithName("GenPowerUp_Pre.png"), eng::Sprite::createWithName("GenPowerUp_Pointer.png"));
        if (bar) {
            bar->setPosition(284, y);
            bar->setPercentage(percent);
            scene->addChild(bar);
        }
        char text[32];
        // The doubled percent sign prints a single one, so the last row reads "100 %".
        std::snprintf(text, sizeof text, "%g %%", percent);
        if (CustomLabel* l = CustomLabel::create(text, 16, CustomLabel::AardvarkBold)) {
            l->setPosition(80, y);
            scene->addChild(l);
        }
        y -= 80;
    }
}

// Shows the starting text of a timer in both of its modes: counting down a number of seconds, or
// running to a moment on the wall clock.
void clocks(eng::Scene* scene) {
    struct Shown {
        const char* caption;
        float seconds;
        bool hours;
        // An offset in seconds from now. Because 0 selects the countdown, a clock ending exactly
        // now can't be listed here.
        long endOffset;  // end-time mode when not 0
    } shown[] = {
        {"0 s", 0, false, 0},       {"0 s, hours", 0, true, 0},      {"3599 s", 3599, false, 0},
        {"3600 s", 3600, false, 0}, {"ended 5 s ago", 0, false, -5},
    };
    // The five rows lie 60 apart, at 290, 230, 170, 110 and 50. The 3599 and 3600 rows stand on
    // either side of a full hour with hours not forced, which is where the format is most likely
    // to go wrong.
    float y = 290;
    for (const Shown& s : shown) {
        CustomLabel* caption = CustomLabel::create(s.caption, 16, CustomLabel::AardvarkBold);
        CustomLabel* time = CustomLabel::create("00:00:00", 28, CustomLabel::AardvarkBold);
        // Skipping here also skips the step down at the end of the loop, so a missing label leaves
        // no empty row.
        if (!caption || !time) continue;
        caption->setPosition(160, y);
        scene->addChild(caption);
        time->setColor({255, 255, 0});
        // The timer is given the label to write its text into, so it is the timer that gets
        // positioned and added to the scene, not the label.
        Click* click = Click::makeWithStyle(kClickStyleNormal, time, nullptr);
        // Set before the timer is started, so that the first text already follows it.
        click->alwaysShowHours = s.hours;
        click->setPosition(380, y);
        scene->addChild(click);
        if (s.endOffset != 0) {
            // With an offset of -5 the end lies five seconds in the past, which shows how a timer
            // looks when it starts out already over.
            click->setEndTimeAndStart(static_cast<long>(eng::WallClock::now()) + s.endOffset);
        } else {
            click->startCountDown(s.seconds);
        }
        click->setPause(true);  // show the starting text
        y -= 60;
    }
}

// Fills a scroll view with four numbered cards, so the picture tells which of them are on the
// visible page and whether the rest are cut off at the view's edge.
void scrollPage(eng::Scene* scene) {
    std::vector<eng::Node*> cards;
    for (int i = 0; i < 4; ++i) {
        // A stand-in for a card view, centred on its place like the real ones.
        eng::LayerColor* card = eng::LayerColor::create({200, 80, 80, 255}, 200, 230);
        // Without this the anchor set on the next line would not affect where the card is placed.
        card->ignoreAnchorPointForPosition(false);
        card->setAnchorPoint({0.5f, 0.5f});
        if (CustomLabel* l = CustomLabel::create("Card " + std::to_string(i), 24, CustomLabel::AardvarkBold)) {
            // Positions inside a card count from its lower left corner, so half of 200 by 230 puts
            // the label at (100, 115), the middle.
            l->setPosition(card->getContentSize().width / 2, card->getContentSize().height / 2);
            card->addChild(l, 10);
        }
        cards.push_back(card);
    }
    GameScrollView* view = GameScrollView::createWithArray(cards, kScrollViewCardPages, 1);
    if (!view) return;
    // One tenth of the 568-wide design size and 8 percent of its height of 320.
    view->setPosition(56.8f, 25.6f);
    scene->addChild(view);
    if (CustomLabel* l =
            CustomLabel::create("upper page (cards 0 and 1), clipped to the view", 14, CustomLabel::AardvarkBold)) {
        l->setPosition(284, 10);
        scene->addChild(l);
    }
}

// Registers the shots one after another. Most dialogs put themselves on screen through
// showTheDialog() and ignore the scene they are given; plain widgets are added to it by hand.
void dialogsAndWidgets(Gallery& g) {
    // Runs through alert types 0 to 5, and the type's number ends the picture's name, from alert_0
    // to alert_5.
    for (kAlertType type = 0; type <= 5; ++type) {
        g.shoot("alert_" + std::to_string(type), [type](eng::Scene*) { AlertLayer::create(type)->showTheDialog(); });
    }
    g.shoot("simple_alert", [](eng::Scene*) {
        SimpleAlert* a = SimpleAlert::create("Wild can not be used here!");
        // A long show time, set before the dialog appears, keeps the alert from closing itself
        // before the picture is taken.
        a->setShowTime(10);
        a->showTheDialog();
    });
    g.shoot("prompt_level", [](eng::Scene*) { PromptLayer::create(12)->showTheDialog(); });
    g.shoot("prompt_text",
            [](eng::Scene*) { PromptLayer::create("You can only buy this item once a day!")->showTheDialog(); });
    g.shoot("attention", [](eng::Scene*) { AttentionLayer::create()->showTheDialog(); });
    g.shoot("universal_attention", [](eng::Scene*) {
        // No button texts are set here, so the picture shows the dialog's default ones.
        UniversalAttentionLayer* u = UniversalAttentionLayer::create();
        u->setDescription("Watch a video to double your rewards?");
        u->showTheDialog();
    });
    g.shoot("rewards_attention", [](eng::Scene*) { RewardsAttentionLayer::create()->showTheDialog(); });
    g.shoot("rewards_notice", [](eng::Scene*) {
        RewardsNotice* n = RewardsNotice::create();
        auto* seq = StrokeLabelSequence<CustomLabel>::create(4, CustomLabel::Butter35, -1, 1, {0, 0, 0});
        // Four labels but three texts: the null takes the place of the fourth.
        seq->setString("You got ", " 250", " Coins", nullptr);
        seq->getLabel(1)->setColor({255, 255, 0});
        // The notice receives its finished text before it is shown.
        n->setCustomDescription(seq);
        n->showTheDialog();
    });
    // The short time of 0.08 s catches the opening animation partway, with the same alert that
    // alert_1 shows.
    g.shoot(
        "dialog_pop_in_midway", [](eng::Scene*) { AlertLayer::create(1)->showTheDialog(); }, 0.08);
    g.shoot("double_alert", [](eng::Scene* scene) {
        DoubleAlertLayer* a = DoubleAlertLayer::create();
        // Shifted 60 to the left of the gallery's centre.
        a->setPosition(galleryCentre() - eng::Vec2(60, 0));
        scene->addChild(a);
        // 3725 seconds are 1 hour, 2 minutes and 5 seconds, so hours, minutes and seconds all have
        // a value to show.
        a->startAlert(3725);
    });
    g.shoot("labels", labels);
    g.shoot("progress_bars", progressBars);
    g.shoot("clocks", clocks);
    g.shoot("scroll_view_page", scrollPage);
}

}  // namespace

PELORA_GALLERY_SECTION("ui", dialogsAndWidgets);
