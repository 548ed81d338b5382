#pragma once
#include <string>

#include "ui/DialogLayer.h"

class CustomLabel;

// A short notice across the middle of the screen that closes itself after its show time
// (1.5 s unless the creator sets another before showing it).
class SimpleAlert : public DialogLayer {
public:
    static SimpleAlert* create(const std::string& text);
    virtual bool init(const std::string& text);
    using DialogLayer::init;
    void onEnter() override;

    void setShowTime(double seconds) { showTime_ = seconds; }
    double getShowTime() const { return showTime_; }
    CustomLabel* getTextLabel() const { return text_; }

    static constexpr double kDefaultShowTime = 1.5;

protected:
    SimpleAlert() = default;

private:
    CustomLabel* text_ = nullptr;  // a child
    double showTime_ = kDefaultShowTime;
};
