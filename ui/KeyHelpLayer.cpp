#include "ui/KeyHelpLayer.h"

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "ui/CustomLabel.h"
#include "ui/DialogChrome.h"
#include "ui/InputActionMap.h"

namespace {
// The standard dialog's picture, grown to hold eleven lines.
constexpr float kBackgroundScale = 1.25f;
constexpr float kFirstLine = 0.765f;  // of the background's height
constexpr float kLineStep = 0.0625f;
constexpr float kTextSize = 10;
const eng::Color3B kHeadColour{251, 250, 130};
}  // namespace

bool KeyHelpLayer::init() {
    if (!DialogLayer::init()) return false;
    setDialogType(2);
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    eng::Sprite* bg = DialogChrome::addPicture(this, "DialogBg_normal.png", {win.width / 2, win.height / 2}, 1);
    if (!bg) return false;
    bg->setScale(kBackgroundScale);
    auto at = [bg](float fx, float fy) { return DialogChrome::at(bg, fx, fy); };
    DialogChrome::addLabel(bg, "KEYS", 26, CustomLabel::AardvarkBold, at(0.5f, 0.885f), 3);
    DialogChrome::addCloseButton(this, bg);

    // Three columns: what, then the keyboard's keys, then the controller's buttons; the
    // first is read from its left edge, the others from their middle.
    const float columns[] = {0.07f, 0.62f, 0.84f};
    auto line = [&](int row, const char* what, const char* keys, const char* pad, bool head) {
        const float y = kFirstLine - kLineStep * static_cast<float>(row);
        const char* texts[] = {what, keys, pad};
        for (int c = 0; c < 3; ++c) {
            CustomLabel* l =
                DialogChrome::addLabel(bg, texts[c], kTextSize, CustomLabel::AardvarkBold, at(columns[c], y), 3);
            if (!l) continue;
            if (c == 0) l->setAnchorPoint({0, 0.5f});
            if (head) l->setColor(kHeadColour);
        }
    };
    line(0, "", "Keyboard", "Controller", true);
    int row = 1;
    for (const InputActionMap::HelpLine& h : InputActionMap::helpLines()) line(row++, h.what, h.keys, h.pad, false);
    return true;
}

bool KeyHelpLayer::onInputEvent(const eng::InputEvent& event) {
    const InputAction action = InputActionMap::actionFor(event);
    if (action == InputAction::Help) {
        closeLayer();
        return true;
    }
    // P plays on: the help goes with the pause it was read in, not left over a running round.
    if (action == InputAction::Pause) {
        closeLayer();
        return false;
    }
    return DialogLayer::onInputEvent(event);
}

KeyHelpLayer* KeyHelpLayer::findOnScene() {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    for (eng::Node* n : scene->getChildren())
        if (auto* help = dynamic_cast<KeyHelpLayer*>(n); help && !help->isClosing()) return help;
    return nullptr;
}
