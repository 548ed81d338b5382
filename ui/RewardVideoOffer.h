#pragma once
#include <functional>
#include <string>

class UniversalAttentionLayer;

// The one way a screen offers a reward video. It looks for a ready slot, asks the player if
// the screen wants a question, looks again when the player says yes (the slot may have gone
// while the question was read), shows the video and hands the slot the screen's payment so
// that it runs once at most, after the video was watched. With no video the player gets the
// one "no video" alert. What the payment does stays the screen's own.
class RewardVideoOffer {
public:
    using Action = std::function<void()>;
    struct Steps {
        Action pay = {};
        // The screen's own changes just before the video shows (its video button goes).
        Action starting = {};
        // Asked when the player says yes: false, and no video, when the offer has gone by
        // then (the screen closed or paid meanwhile).
        std::function<bool()> stillWanted = {};
    };

    // Whether a video could be offered now (the screens show their video buttons by it).
    static bool isReady();
    // "There is no video, try again later please!", in front.
    static void alertNoVideo();
    // Shows a ready video at once. False, with the alert, when none is ready.
    static bool show(Steps steps);
    // Puts the question in front, its "yes" button made to show the video; its words and its
    // other button are the caller's. Null, with the alert and the question dropped, when no
    // video is ready.
    static UniversalAttentionLayer* ask(UniversalAttentionLayer* question, Steps steps);
    // The same with the plain two-button question saying `text`.
    static UniversalAttentionLayer* ask(const std::string& text, Steps steps);

private:
    static Action once(Action pay);
};
