#pragma once
#include <functional>

#include "ui/DialogLayer.h"

class CustomLabel;

// The screen of a paused round: the round dimmed beneath a band like the start countdown's,
// reading "Paused", with a Resume button (Enter and Escape press it too). It swallows every
// touch and key; P and Start go on to the round, which resumes.
class PauseLayer : public DialogLayer {
public:
    // `resume` runs when the player presses Resume.
    static PauseLayer* create(std::function<void()> resume);
    virtual bool initWithResume(std::function<void()> resume);
    using DialogLayer::init;

    // However the screen is closed, the round resumes.
    void closeLayer() override;

    eng::MenuItem* getResumeItem() const { return resumeItem_; }
    CustomLabel* getTitleLabel() const { return title_; }

    static constexpr uint8_t kDimOpacity = 150;

protected:
    PauseLayer() = default;

private:
    std::function<void()> resume_;
    eng::MenuItem* resumeItem_ = nullptr;  // in the band's menu
    CustomLabel* title_ = nullptr;
};
