#pragma once
#include <string>

#include "ui/DialogLayer.h"

// The alert types, each with its own text and title.
using kAlertType = int;
constexpr kAlertType kAlertConnecting = 0;
constexpr kAlertType kAlertPurchaseSucceeded = 1;
constexpr kAlertType kAlertStoreUnavailable = 2;
constexpr kAlertType kAlertNoVideo = 3;
constexpr kAlertType kAlertTooManyVideos = 4;
constexpr kAlertType kAlertWildOnInstantWin = 5;

// A typed alert with a fixed text and title. Every type but 0 has a close button; type 0
// ("Connecting to AppStore") stays until its owner closes it.
class AlertLayer : public DialogLayer {
public:
    static AlertLayer* create(kAlertType type);
    virtual bool initWithType(kAlertType type);

    // The texts of the types; any other type has no text and the title "ALERT".
    static std::string getTextByType(kAlertType type);
    static std::string getTitleByType(kAlertType type);

    virtual kAlertType getType() const { return type_; }
    virtual void setType(kAlertType t) { type_ = t; }

protected:
    AlertLayer() = default;

private:
    kAlertType type_ = 0;
};
