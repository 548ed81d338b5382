#pragma once
#include "engine/core/Create.h"
#include "ui/DialogLayer.h"

namespace eng {
class Ref;
}
class DialogControlSwitch;

// Where the settings dialog was opened: the home scene, or a round; it decides which music
// starts again when music is switched back on.
enum SettingLayerType {
    kSettingLayerInHome = 0,
    kSettingLayerInGame = 1,
};

// The settings dialog: background music and sound effects on and off, stored at once in
// the settings, and the support e-mail. The switches show the stored state when it opens;
// it has no delegate.
class SettingLayer : public DialogLayer {
public:
    static constexpr int kMusicSwitchTag = 801;
    static constexpr int kEffectSwitchTag = 802;

    ENG_CREATE_FUNC(SettingLayer)
    bool init() override;

    virtual SettingLayerType getType() const { return Type_; }
    virtual void setType(SettingLayerType type) { Type_ = type; }

    // A switch changed (sender: the switch).
    virtual void switchValueChanged(eng::Ref* sender);
    // "Send Email": asks the platform shell for the support e-mail.
    virtual void supportClicked(eng::Ref* sender);

    DialogControlSwitch* getMusicSwitch() const { return musicSwitch_; }
    DialogControlSwitch* getEffectSwitch() const { return effectSwitch_; }
    eng::Node* getSupportItem() const { return supportItem_; }

protected:
    SettingLayer() = default;

private:
    SettingLayerType Type_ = kSettingLayerInHome;
    // Children of the background, alive as long as this dialog.
    DialogControlSwitch* musicSwitch_ = nullptr;
    DialogControlSwitch* effectSwitch_ = nullptr;
    eng::Node* supportItem_ = nullptr;
};
