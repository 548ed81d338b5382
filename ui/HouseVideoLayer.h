#pragma once
#include <string>

#include "engine/core/Layer.h"
#include "platform/HouseVideoShell.h"

namespace eng {
class LayerColor;
class Sprite;
class Touch;
}  // namespace eng
class CustomLabel;

// The desktop's house reward video: the cities' pictures passing over the whole window to
// the round's music, a countdown to the reward and a close button. Watched to the end it
// tells the shell the reward was earned; closed early it earns nothing. It runs as the
// director's shell overlay, so it keeps its own clock while the game is frozen behind it
// and swallows every touch meant for the game.
class HouseVideoLayer : public eng::Layer {
public:
    static constexpr float kSeconds = 5.0f;
    static constexpr float kPictureSeconds = 1.6f;
    static constexpr float kFadeSeconds = 0.4f;
    static constexpr int kCities = 10;
    static constexpr int kTouchPriority = -1000000;

    // Shows a house video over the game; false when one is already up or it cannot be made.
    static bool present(HouseVideoShell::Presentation presentation);
    // The one on screen, or nullptr.
    static HouseVideoLayer* current();

    static HouseVideoLayer* create(HouseVideoShell::Presentation presentation);
    virtual bool initWithPresentation(HouseVideoShell::Presentation presentation);

    // The clock: the pictures, the countdown and, at its end, the reward.
    void update(float dt) override;
    bool onTouchBegan(eng::Touch* touch) override;
    bool onInputEvent(const eng::InputEvent& event) override;
    void onTouchEnded(eng::Touch* touch) override;
    // Takes the video off the screen and tells the shell; early, that earns nothing.
    void closeVideo();

    float getRemaining() const { return remaining_; }
    bool isWatched() const { return watched_; }
    eng::Sprite* getCloseButton() const { return closeButton_; }
    CustomLabel* getCountdownLabel() const { return countdownLabel_; }
    int getCityOnShow() const { return city_; }

protected:
    HouseVideoLayer() = default;
    void onEnter() override;
    void onExit() override;

private:
    // Puts the city's picture in picture slot 0 or 1, above the other one.
    bool showCity(int city, int slot);
    void layOutPicture(eng::Sprite* sprite, float shown);
    void refreshCountdown();

    HouseVideoShell::Presentation presentation_;
    eng::Sprite* pictures_[2] = {nullptr, nullptr};
    eng::LayerColor* progress_ = nullptr;
    CustomLabel* countdownLabel_ = nullptr;
    CustomLabel* tagLabel_ = nullptr;
    eng::Sprite* closeButton_ = nullptr;
    float elapsed_ = 0;
    float remaining_ = kSeconds;
    float pictureShown_ = 0;
    int city_ = 1;
    int front_ = 0;
    bool watched_ = false;
    bool closed_ = false;
    bool touchOnClose_ = false;
    std::string musicBefore_;
};
