/*
 * Shows the settings dialog with a music switch, a sound effect switch and a support line, and
 * applies each change at once. init sets the switches from the shared TarnConfig before it
 * attaches switchValueChanged, which writes a change back, starts or stops the music and saves.
 * The config stores "off" flags while the switches show "on", so the value is inverted in both
 * directions.
 */
#include "home/SettingLayer.h"

#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/input/MenuItemLabel.h"
#include "engine/render/Sprite.h"
#include "engine/text/LabelTTF.h"
#include "home/DialogControlSwitch.h"
#include "platform/ShellCommands.h"
#include "platform/SupportEmail.h"
#include "ui/CustomLabel.h"
#include "ui/DialogChrome.h"
#include "ui/DialogMenu.h"
#include "ui/PromptLayer.h"
#include "ui/TarnConfig.h"
#include "ui/TextPlate.h"
#include "ui/UiServices.h"

namespace {

// Returns the label it was given, so a plate can be added inside the argument list of makeSwitch.
eng::LabelTTF* plated(eng::LabelTTF* label) {
    TextPlate::under(label);
    return label;
}

// The tag is what switchValueChanged later uses to tell the two switches apart. Gives nullptr if
// the control cannot be created, which makes init fail.
DialogControlSwitch* makeSwitch(bool on, int tag) {
    DialogControlSwitch* s = DialogControlSwitch::create(
        eng::Sprite::createWithName("switch-mask.png"), eng::Sprite::createWithName("switch-on.png"),
        eng::Sprite::createWithName("switch-off.png"), eng::Sprite::createWithName("switch-thumb.png"),
        plated(eng::LabelTTF::create("ON", "Arial", 15)), plated(eng::LabelTTF::create("OFF", "Arial", 15)));
    if (!s) return nullptr;
    s->setOn(on);
    s->setTag(tag);
    return s;
}

}  // namespace

bool SettingLayer::init() {
    if (!DialogLayer::init()) return false;
    setDialogType(1);
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    eng::Sprite* bg = DialogChrome::addPicture(this, "SettingLayer_Bk.png", {0.5f * win.width, 0.49f * win.height}, 0);
    if (!bg) return false;
    DialogChrome::addPicture(bg, "SettingLayer_SBk.png", DialogChrome::at(bg, 0.5f, 0.45f), 1);
    const char* font = CustomLabel::AardvarkBold;
    DialogChrome::addLabel(bg, "SETTING", 32, font, DialogChrome::at(bg, 0.5f, 0.885f), 3);
    // Enter closes the settings too: their other button writes to support.
    if (DialogMenu* close = DialogChrome::addCloseButton(this, bg))
        setDefaultItem(dynamic_cast<eng::MenuItem*>(close->getChildren()[0]));

    TarnConfig* config = TarnConfig::sharedConfig();
    musicSwitch_ = makeSwitch(!config->getMusicOff(), kMusicSwitchTag);
    effectSwitch_ = makeSwitch(!config->getEffectOff(), kEffectSwitchTag);
    if (!musicSwitch_ || !effectSwitch_) return false;
    // Listeners only after the stored state is shown, so opening saves nothing.
    for (DialogControlSwitch* s : {musicSwitch_, effectSwitch_}) {
        s->setValueChangedHandler(this, menu_selector(SettingLayer::switchValueChanged));
    }
    // The rows stand 40 points apart from y = 145 (music 15, the others 5 points lower than
    // first drawn), so that the music row lies inside the inner panel instead of across its
    // top edge.
    musicSwitch_->setAnchorPoint({0, 0.1f});
    // The anchor lies a tenth of the height above the switch's bottom, so a switch 25 high has its
    // middle at 135 + 0.4 * 25 = 145, level with its label. The effect switch is anchored at its
    // middle and simply takes its label's 105.
    musicSwitch_->setPosition(200, 135);
    bg->addChild(musicSwitch_, 3);
    TextPlate::under(DialogChrome::addLabel(bg, "Background Music", 12, font, {100, 145}, 3));
    effectSwitch_->setAnchorPoint({0, 0.5f});
    effectSwitch_->setPosition(200, 105);
    bg->addChild(effectSwitch_, 3);
    TextPlate::under(DialogChrome::addLabel(bg, "Sound Effect", 12, font, {100, 105}, 3));

    TextPlate::under(DialogChrome::addLabel(bg, "Support", 12, font, {100, 65}, 3));
    eng::LabelTTF* text = eng::LabelTTF::create("Send Email", "Helvetica", 18);
    DialogMenu* menu = DialogMenu::create();
    if (!text || !menu) return false;
    text->setColor({53, 195, 53});
    TextPlate::under(text);
    auto* item = eng::MenuItemLabel::create(text, this, menu_selector(SettingLayer::supportClicked));
    item->setPosition(250, 65);
    supportItem_ = item;
    menu->addChild(item);
    // With the menu at the background's origin, the item's (250, 65) counts in background
    // coordinates and lines up with the "Support" label at y 65.
    menu->setPosition(0, 0);
    bg->addChild(menu, 3);
    return true;
}

// Handles both switches. A sender that is not a switch is ignored before anything is changed or
// saved.
void SettingLayer::switchValueChanged(eng::Ref* sender) {
    auto* s = dynamic_cast<eng::ControlSwitch*>(sender);
    if (!s) return;
    TarnConfig* config = TarnConfig::sharedConfig();
    if (s->getTag() == kEffectSwitchTag) {
        config->setEffectOff(!s->isOn());
    } else if (s->getTag() == kMusicSwitchTag) {
        config->setMusicOff(!s->isOn());
        // Effects need only the flag, but music may be playing now, so it is stopped or started
        // here. Switching it on picks the tune by Type_: the game's during a game, the home tune
        // otherwise.
        if (config->getMusicOff()) {
            eng::AudioEngine::getInstance().stopBackgroundMusic();
        } else if (Type_ == kSettingLayerInGame) {
            UiServices::get().playBackgroundMusicGame();
        } else {
            UiServices::get().playBackgroundMusicHome();
        }
    }
    // Saved at every change rather than on closing, so the choice does not depend on how the
    // dialog ends.
    config->saveState();
}

// The command is sent first and the prompt follows in either case; if the prompt cannot be
// created, the command has still gone out.
void SettingLayer::supportClicked(eng::Ref*) {
    ShellCommands::send("sendsupportemail");
    // Whether a mail program opened cannot be known here (the desktop's opener gives no
    // answer when none is set up), so the address is always said.
    if (PromptLayer* where = PromptLayer::create("No mail program? Write to " + SupportEmail::getAddress()))
        where->showTheDialog();
}
