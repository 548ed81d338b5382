/*
 * Builds an alert whose text, title and close button follow from its type number. create passes
 * the type to initWithType, which sets up the dialog base, adds the background to the layer and
 * hangs the other picture and both labels on that background. A missing background makes the setup
 * fail.
 */
#include "ui/AlertLayer.h"

#include "engine/core/Director.h"
#include "engine/render/Sprite.h"
#include "ui/CustomLabel.h"
#include "ui/DialogChrome.h"

AlertLayer* AlertLayer::create(kAlertType type) {
    auto* a = new (std::nothrow) AlertLayer();
    return eng::finishCreate(a, a && a->initWithType(type));
}

// The case numbers are those of the kAlert constants in the header, so the two must change
// together.
std::string AlertLayer::getTextByType(kAlertType type) {
    switch (type) {
        case 0: return "Connecting to AppStore";
        case 1: return "Thank you for the purchase!";
        case 2: return "Appstore is not available now.Check your network and try again later.";
        case 3: return "There is no video, try again later please!";
        case 4: return "You have watched too many videos, try tomorrow please!";
        case 5: return "Wild can not be uesed on Instant Win Number!";
        default: return "";
    }
}

std::string AlertLayer::getTitleByType(kAlertType type) {
    switch (type) {
        case 0: return "CONNECT";
        case 1: return "SUCCEED";
        case 2: return "FAILED";
        default: return "ALERT";
    }
}

bool AlertLayer::initWithType(kAlertType type) {
    if (!DialogLayer::init()) return false;
    setDialogType(2);
    // The type is read once, while the dialog is built: a later setType changes what getType
    // returns but not the text, title or close button.
    type_ = type;
    eng::Size screen = eng::Director::getInstance()->getWinSize();
    eng::Sprite* bg =
        DialogChrome::addPicture(this, "SettingLayer_Bk.png", {screen.width * 0.5f, screen.height * 0.49f}, 0);
    if (!bg) return false;
    if (type != 0) DialogChrome::addCloseButton(this, bg);
    DialogChrome::addPicture(bg, "SettingLayer_SBk.png", DialogChrome::at(bg, 0.5f, 0.45f), 1);
    DialogChrome::addLabel(bg, getTextByType(type), 20, CustomLabel::AardvarkBold, DialogChrome::at(bg, 0.5f, 0.47f), 3,
                           250);
    DialogChrome::addLabel(bg, getTitleByType(type), 32, CustomLabel::AardvarkBold, DialogChrome::at(bg, 0.5f, 0.885f),
                           3);
    return true;
}
