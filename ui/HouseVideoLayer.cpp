/*
 * Plays a timed show of city pictures with a countdown and reports through the two callbacks in
 * presentation_. present builds the layer and installs it as the shell overlay; from then on
 * update drives the pictures, the bar and the reward, and closeVideo ends it. Two picture slots
 * take turns, with front_ naming the upper one. watched_ and closed_ are each set once and never
 * cleared, so each callback runs at most once. Reaching the reward does not close the video: the
 * pictures go on until closeVideo is called.
 */
#include "ui/HouseVideoLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/LayerColor.h"
#include "engine/input/InputEvent.h"
#include "engine/input/Touch.h"
#include "engine/render/Sprite.h"
#include "ui/CustomLabel.h"
#include "ui/InputActionMap.h"
#include "ui/UiServices.h"

namespace {
constexpr const char* kHomeMusic = "BgMusic_Home.mp3";
constexpr float kBandHeight = 36;
constexpr float kBarHeight = 4;
const eng::Color3B kGold{255, 214, 64};

std::string cityPicture(int city) { return "Background_" + std::to_string(city) + ".png"; }
}  // namespace

bool HouseVideoLayer::present(HouseVideoShell::Presentation presentation) {
    auto* director = eng::Director::getInstance();
    // A refusal calls neither callback, so the false result is the caller's only sign that no
    // video will run.
    if (director->getShellOverlay()) return false;
    HouseVideoLayer* layer = create(std::move(presentation));
    if (!layer) return false;
    director->setShellOverlay(layer);
    return true;
}

HouseVideoLayer* HouseVideoLayer::current() {
    // The overlay may be of another kind, or absent; the cast gives nullptr for both.
    return dynamic_cast<HouseVideoLayer*>(eng::Director::getInstance()->getShellOverlay());
}

HouseVideoLayer* HouseVideoLayer::create(HouseVideoShell::Presentation presentation) {
    auto* layer = new HouseVideoLayer();
    return eng::finishCreate(layer, layer->initWithPresentation(std::move(presentation)));
}

bool HouseVideoLayer::initWithPresentation(HouseVideoShell::Presentation presentation) {
    if (!Layer::init()) return false;
    presentation_ = std::move(presentation);
    auto* director = eng::Director::getInstance();
    const eng::Size v = director->getVisibleSize();
    setPosition(director->getVisibleOrigin());
    setContentSize(v);

    if (auto* black = eng::LayerColor::create({0, 0, 0, 255}, v.width, v.height)) addChild(black, -3);
    // The first picture is required, and it goes into slot 0 to match front_. The labels, bars and
    // button may fail to load, and their later uses are guarded.
    if (!showCity(1, 0)) return false;

    // The band at the foot: the game's name and what it promises, over the progress bar.
    if (auto* band = eng::LayerColor::create({20, 12, 40, 170}, v.width, kBandHeight)) addChild(band, 1);
    if (auto* title = CustomLabel::create("PELORA BINGO", 18, CustomLabel::Butter35)) {
        title->setAnchorPoint({0, 0.5f});
        title->setPosition(12, kBandHeight / 2 + 2);
        title->setColor(kGold);
        addChild(title, 2);
    }
    tagLabel_ = CustomLabel::create("Ten cities to travel. Daub, shout bingo, win!", 11, CustomLabel::AardvarkBold);
    if (tagLabel_) {
        tagLabel_->setAnchorPoint({1, 0.5f});
        tagLabel_->setPosition(v.width - 12, kBandHeight / 2 + 2);
        addChild(tagLabel_, 2);
    }
    if (auto* track = eng::LayerColor::create({255, 255, 255, 60}, v.width, kBarHeight)) addChild(track, 2);
    progress_ = eng::LayerColor::create({kGold.r, kGold.g, kGold.b, 255}, 0, kBarHeight);
    if (progress_) addChild(progress_, 3);

    // The countdown plate at the top left, the close button at the top right.
    if (auto* plate = eng::LayerColor::create({20, 12, 40, 170}, 150, 26)) {
        plate->setPosition(10, v.height - 36);
        addChild(plate, 1);
    }
    countdownLabel_ = CustomLabel::create("", 13, CustomLabel::AardvarkBold);
    if (countdownLabel_) {
        countdownLabel_->setPosition(85, v.height - 23);
        addChild(countdownLabel_, 2);
    }
    closeButton_ = eng::Sprite::createWithName("UIPowerUp_Close.png");
    if (closeButton_) {
        closeButton_->setPosition(v.width - 26, v.height - 26);
        addChild(closeButton_, 2);
    }
    // Shows "Reward in 5" at once rather than an empty plate until the first update.
    refreshCountdown();

    setTouchPriority(kTouchPriority);
    setTouchEnabled(true);
    setInputPriority(kTouchPriority);
    setInputEnabled(true);
    return true;
}

void HouseVideoLayer::onEnter() {
    Layer::onEnter();
    // The video has a soundtrack of its own: the round's music, while the game is frozen.
    musicBefore_ = eng::AudioEngine::getInstance().getStats().currentMusic;
    UiServices::get().playBackgroundMusicGame();
}

void HouseVideoLayer::onExit() {
    // Only the home track is put back; after any other, the music started in onEnter is left as it
    // is.
    if (musicBefore_ == kHomeMusic) UiServices::get().playBackgroundMusicHome();
    Layer::onExit();
}

bool HouseVideoLayer::showCity(int city, int slot) {
    // Loaded before the old picture is removed, so a failed load leaves the slot and city_
    // unchanged.
    eng::Sprite* picture = eng::Sprite::createWithName(cityPicture(city));
    if (!picture) return false;
    if (pictures_[slot]) pictures_[slot]->removeFromParentAndCleanup(true);
    pictures_[slot] = picture;
    addChild(picture, -1);
    city_ = city;
    layOutPicture(picture, 0);
    return true;
}

// Each picture fills the window and drifts slowly across it while it is on show.
void HouseVideoLayer::layOutPicture(eng::Sprite* sprite, float shown) {
    const eng::Size v = getContentSize();
    const eng::Size s = sprite->getContentSize();
    if (s.width <= 0 || s.height <= 0) return;
    // The larger ratio covers the window both ways, and the extra 8 percent leaves an overhang to
    // drift in.
    const float scale = std::max(v.width / s.width, v.height / s.height) * 1.08f;
    sprite->setScale(scale);
    // slack is the overhang on each side. A picture as wide and high as a 1000 wide window is
    // scaled to 1080, so slack is 40 and x drifts from 32 right of the centre to 32 left, never
    // baring an edge.
    const float slack = (s.width * scale - v.width) / 2;
    // The drift lasts 1.6 + 0.4 = 2 seconds because a picture stays visible beneath while the next
    // one fades in.
    const float t = std::clamp(shown / (kPictureSeconds + kFadeSeconds), 0.0f, 1.0f);
    sprite->setPosition(v.width / 2 + slack * (0.8f - 1.6f * t), v.height / 2);
}

void HouseVideoLayer::refreshCountdown() {
    if (!countdownLabel_) return;
    if (watched_) {
        countdownLabel_->setString("Reward earned!");
        countdownLabel_->setColor(kGold);
        return;
    }
    char text[40];
    // Rounds up, so 4.3 seconds left reads 5. The small subtraction absorbs float error: 4.00003
    // reads 4, not 5.
    std::snprintf(text, sizeof text, "Reward in %d", static_cast<int>(std::ceil(remaining_ - 1e-4f)));
    countdownLabel_->setString(text);
}

void HouseVideoLayer::update(float dt) {
    if (closed_) return;
    elapsed_ += dt;
    pictureShown_ += dt;
    if (pictureShown_ >= kPictureSeconds) {
        // The next city fades in over the one on show, which stays beneath till then.
        pictureShown_ -= kPictureSeconds;
        // Moves the picture on show down to -2, still above the black at -3, so that the new one
        // at -1 covers it.
        if (pictures_[front_]) reorderChild(pictures_[front_], -2);
        // Cities run from 1 to 10 and round again: 10 % 10 + 1 is 1. front_ changes slot only when
        // the new picture has loaded.
        if (showCity(city_ % kCities + 1, 1 - front_)) front_ = 1 - front_;
    }
    eng::Sprite* front = pictures_[front_];
    eng::Sprite* back = pictures_[1 - front_];
    if (front) {
        layOutPicture(front, pictureShown_);
        // The very first city is there from the start; the others fade in.
        const bool first = !back;
        const float fade = first ? 1.0f : std::clamp(pictureShown_ / kFadeSeconds, 0.0f, 1.0f);
        front->setOpacity(static_cast<uint8_t>(255 * fade));
    }
    // The covered picture carries on from the 1.6 seconds it has had, so its drift does not jump
    // back when the next one arrives.
    if (back) layOutPicture(back, pictureShown_ + kPictureSeconds);

    if (!watched_) {
        remaining_ = std::max(0.0f, kSeconds - elapsed_);
        // With 2 of the 5 seconds left the bar spans 60 percent of the width.
        if (progress_) progress_->changeWidth(getContentSize().width * (1 - remaining_ / kSeconds));
        if (remaining_ <= 0) {
            watched_ = true;
            refreshCountdown();
            // Called last, with the state already settled and nothing after it but the return,
            // because the callback may close the video and so release this layer.
            if (presentation_.watched) presentation_.watched();
            return;
        }
        refreshCountdown();
    }
}

bool HouseVideoLayer::onTouchBegan(eng::Touch* touch) {
    // Remembers where the touch began: closing needs both its start and its end on the button, so
    // sliding on or off it does nothing.
    touchOnClose_ = closeButton_ && closeButton_->boundingBox().containsPoint(convertTouchToNodeSpace(touch));
    // Every touch is the video's: the frozen game behind it must not hear any.
    return true;
}

bool HouseVideoLayer::onInputEvent(const eng::InputEvent& event) {
    // Broadcast events are left for other handlers too.
    if (event.isBroadcast()) return false;
    // Escape (a pad's B) is the close button; no other key reaches the frozen game, and the
    // back key's quit question waits until the video is gone.
    if (InputActionMap::actionFor(event) == InputAction::Cancel) closeVideo();
    return true;
}

void HouseVideoLayer::onTouchEnded(eng::Touch* touch) {
    if (touchOnClose_ && closeButton_ && closeButton_->boundingBox().containsPoint(convertTouchToNodeSpace(touch))) {
        closeVideo();
    }
    touchOnClose_ = false;
}

void HouseVideoLayer::closeVideo() {
    if (closed_) return;
    // Set before anything is called, so a closeVideo from within the callbacks returns at once.
    closed_ = true;
    // Copied out because dropping the overlay can free this layer, and presentation_ with it.
    std::function<void()> closed = presentation_.closed;
    auto* director = eng::Director::getInstance();
    // Clears the overlay only while it is this layer, so another one put up in the meantime stays.
    if (director->getShellOverlay() == this) director->setShellOverlay(nullptr);
    if (closed) closed();
}
