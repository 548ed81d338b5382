/*
 * Builds a notice in two forms that differ in background picture and in where the text comes from.
 * Both set up the base dialog first, then the background, and finish in the same helper, which
 * places the text and the closing button. A missing background or label makes the creation fail.
 */
#include "ui/PromptLayer.h"

#include <cstdio>

#include "engine/core/Director.h"
#include "engine/render/Sprite.h"
#include "ui/CustomLabel.h"
#include "ui/DialogChrome.h"

PromptLayer* PromptLayer::create(int level) {
    auto* p = new (std::nothrow) PromptLayer();
    return eng::finishCreate(p, p && p->initWithLevel(level));
}

PromptLayer* PromptLayer::create(const std::string& text) {
    auto* p = new (std::nothrow) PromptLayer();
    return eng::finishCreate(p, p && p->initWithString(text));
}

// Positions are fractions of the background, so one layout serves both pictures. The label decides
// the result; the button is added only once it exists.
bool PromptLayer::addTextAndButton(eng::Node* bg, const std::string& text) {
    if (!DialogChrome::addLabel(bg, text, -1, CustomLabel::Butter35, DialogChrome::at(bg, 0.5f, 0.6f), 3, 250)) {
        return false;
    }
    DialogChrome::addButton(bg, "ChangeAavtar_Ok.png", DialogChrome::at(bg, 0.5f, 0.184f), 2, [this] { closeLayer(); });
    return true;
}

bool PromptLayer::initWithLevel(int level) {
    if (!DialogLayer::init()) return false;
    setDialogType(2);
    eng::Size screen = eng::Director::getInstance()->getWinSize();
    eng::Sprite* bg =
        DialogChrome::addPicture(this, "SettingLayer_Bk.png", {screen.width * 0.5f, screen.height * 0.49f}, 0);
    if (!bg) return false;
    DialogChrome::addPicture(bg, "SettingLayer_SBk.png", DialogChrome::at(bg, 0.5f, 0.55f), 1);
    char text[64];
    // The fixed words take 21 characters and a 32-bit int at most 11, so with the terminator 33 of
    // the 64 bytes are used.
    std::snprintf(text, sizeof text, "You need to be level %d", level);
    return addTextAndButton(bg, text);
}

bool PromptLayer::initWithString(const std::string& text) {
    if (!DialogLayer::init()) return false;
    setDialogType(2);
    eng::Size screen = eng::Director::getInstance()->getWinSize();
    eng::Sprite* bg =
        DialogChrome::addPicture(this, "DialogBg_normal.png", {screen.width * 0.5f, screen.height * 0.49f}, 0);
    if (!bg) return false;
    return addTextAndButton(bg, text);
}
