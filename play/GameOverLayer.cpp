/*
 * Builds the dialog shown when a round ends: a framed panel with a one-line message, a Continue
 * button and, for at least one bingo, a title in the band above the inner panel. The create call
 * hands its two results to initWithBingos, which fails if the panel or the button cannot be made,
 * while a missing inner panel just leaves the title where it was first placed. The button's one
 * effect is closeLayer, so what follows the dialog is up to whoever listens to its closing.
 */
#include "play/GameOverLayer.h"

#include <cstdio>

#include "engine/core/Director.h"
#include "engine/render/Sprite.h"
#include "ui/CustomLabel.h"
#include "ui/DialogChrome.h"
#include "ui/DialogMenu.h"
#include "ui/ScaleSpriteMenuItem.h"
#include "ui/TextPlate.h"

GameOverLayer* GameOverLayer::create(bool allBingoed, int bingoCount) {
    auto* g = new (std::nothrow) GameOverLayer();
    return eng::finishCreate(g, g && g->initWithBingos(allBingoed, bingoCount));
}

// A full card set wins over the number, so with allBingoed the count is ignored. Otherwise a count
// of 0 reads "You have 0 bingo", and the longest int still fits the 48 bytes.
std::string GameOverLayer::messageFor(bool allBingoed, int bingoCount) {
    if (allBingoed) return "All Bingoed";
    char text[48];
    std::snprintf(text, sizeof text, "You have %d bingo", bingoCount);
    return text;
}

bool GameOverLayer::initWithBingos(bool allBingoed, int bingoCount) {
    if (!DialogLayer::init()) return false;
    setTouchEnabled(true);
    setDialogType(2);
    eng::Size design = eng::Director::getInstance()->getDesignResolutionSize();
    eng::Sprite* panel =
        DialogChrome::addPicture(this, "SettingLayer_Bk.png", {design.width * 0.5f, design.height * 0.49f}, 0);
    if (!panel) return false;
    eng::Sprite* inner =
        DialogChrome::addPicture(panel, "SettingLayer_SBk.png", DialogChrome::at(panel, 0.5f, 0.55f), 1);

    eng::Sprite* ok = eng::Sprite::createWithName("UIRewards_Continue.png");
    if (!ok) return false;
    okItem_ = ScaleSpriteMenuItem::create(ok, eng::Sprite::createWithName("UIRewards_Continue.png"), nullptr, nullptr,
                                          nullptr);
    if (!okItem_) return false;
    okItem_->setCallback([this](eng::Ref* sender) { okButton(sender); });
    DialogMenu* menu = DialogMenu::create();
    menu->addChild(okItem_);
    menu->setPosition(DialogChrome::at(panel, 0.5f, 0.184f));
    panel->addChild(menu, 2);

    DialogChrome::addLabel(panel, messageFor(allBingoed, bingoCount), 20, CustomLabel::AardvarkBold,
                           DialogChrome::at(panel, 0.5f, 0.54f), 3);
    if (bingoCount >= 1) {
        CustomLabel* title = DialogChrome::addLabel(panel, "Congratulations", 32, CustomLabel::AardvarkBold,
                                                    DialogChrome::at(panel, 0.5f, 0.885f), 3);
        if (title && inner) fitTitleAbove(title, inner, panel);
        // Its thin outline does not carry it on the light frame.
        TextPlate::under(title);
    }
    return true;
}

void GameOverLayer::fitTitleAbove(CustomLabel* title, const eng::Sprite* inner, const eng::Sprite* panel) {
    // The title sits in the frame's band above the inner panel, not across the panel's edge.
    const float innerTop = inner->getPositionY() + inner->getContentSize().height / 2;
    // Counts on the inner picture being unscaled and anchored at its middle. With a panel 300 tall
    // and an inner top at 250, the room is 300 - 5 - 250 = 45; a title 60 tall shrinks by 45/60
    // and is centred at 272.5.
    const float room = panel->getContentSize().height - kFrameBand - innerTop;
    const float tall = title->getContentSize().height * title->getScaleY();
    // No band to sit in, or an empty title: keep the first placement rather than divide by zero or
    // scale to nothing.
    if (room <= 0 || tall <= 0) return;
    if (tall > room) title->setScale(title->getScale() * room / tall);
    title->setPositionY(innerTop + room / 2);
}

void GameOverLayer::okButton(eng::Ref*) { closeLayer(); }
