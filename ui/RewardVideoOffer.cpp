/*
 * Offers a rewarded video, either at once or after a question, and hands the payment to the ad
 * slot as its reward callback. The slot is looked up again when the player agrees, so the one that
 * shows may differ from the one found before the question. The payment is wrapped so that it runs
 * once at most.
 */
#include "ui/RewardVideoOffer.h"

#include <memory>
#include <utility>

#include "platform/GoogleAdsCpp.h"
#include "platform/GoogleAdsUtils.h"
#include "ui/AlertLayer.h"
#include "ui/UniversalAttentionLayer.h"

bool RewardVideoOffer::isReady() { return GoogleAdsUtils::getRewardedAd() != nullptr; }

void RewardVideoOffer::alertNoVideo() {
    if (AlertLayer* alert = AlertLayer::create(kAlertNoVideo)) alert->showTheDialog();
}

RewardVideoOffer::Action RewardVideoOffer::once(Action pay) {
    // Copies of the returned function share this flag, so a call through one of them silences the
    // others.
    auto paid = std::make_shared<bool>(false);
    return [paid, pay = std::move(pay)] {
        // The flag is set before the payment runs, so a payment that leads back here does nothing.
        if (*paid || !pay) return;
        *paid = true;
        pay();
    };
}

bool RewardVideoOffer::show(Steps steps) {
    GoogleAdsCpp* slot = GoogleAdsUtils::getRewardedAd();
    if (!slot) {
        alertNoVideo();
        return false;
    }
    if (steps.starting) steps.starting();
    slot->rewardCallback = once(std::move(steps.pay));
    slot->show();
    return true;
}

UniversalAttentionLayer* RewardVideoOffer::ask(UniversalAttentionLayer* question, Steps steps) {
    GoogleAdsCpp* slot = GoogleAdsUtils::getRewardedAd();
    if (!slot) {
        alertNoVideo();
        return nullptr;
    }
    // A null question ends quietly: a video was ready, so the alert would be untrue.
    if (!question) return nullptr;
    // One payment for the whole question, whichever slot ends up shown.
    steps.pay = once(std::move(steps.pay));
    slot->rewardCallback = steps.pay;
    question->rightAction = [question, steps] {
        // One video per question, however often "yes" is pressed while it pops out.
        if (question->isClosing()) return;
        // An empty stillWanted counts as yes. show() wraps the payment a second time, but the
        // inner flag is still the one shared with the first slot's callback.
        if (!steps.stillWanted || steps.stillWanted()) show(steps);
        question->closeLayer();
    };
    question->showTheDialog();
    return question;
}

UniversalAttentionLayer* RewardVideoOffer::ask(const std::string& text, Steps steps) {
    if (!isReady()) {
        alertNoVideo();
        return nullptr;
    }
    UniversalAttentionLayer* question = UniversalAttentionLayer::create();
    if (question) question->setDescription(text);
    return ask(question, std::move(steps));
}
