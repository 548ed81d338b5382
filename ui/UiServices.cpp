/*
 * Passes sound requests from the screens to the application's hooks and holds the state the
 * dialogs share. Without a hook, effects go to the audio engine, but music requests do nothing.
 */
#include "ui/UiServices.h"

#include "engine/audio/AudioEngine.h"
#include "engine/core/ResetRegistry.h"

UiServices& UiServices::get() {
    static UiServices services;
    return services;
}

UiServices::UiServices() {
    // The lambda puts get() off until a reset; calling it inside this constructor would re-enter
    // the static's own initialisation.
    eng::ResetRegistry::join("UiServices", [] { get().reset(); });
}

void UiServices::playGameEffcet(const std::string& file) {
    if (sound_.playEffect) {
        sound_.playEffect(file);
    } else {
        eng::AudioEngine::getInstance().playEffect(file, false);
    }
}

void UiServices::unloadEffect(const std::string& file) {
    if (sound_.unloadEffect) {
        sound_.unloadEffect(file);
    } else {
        eng::AudioEngine::getInstance().unloadEffect(file);
    }
}

void UiServices::playBackgroundMusicHome() {
    if (sound_.playMusicHome) sound_.playMusicHome();
}

void UiServices::playBackgroundMusicGame() {
    if (sound_.playMusicGame) sound_.playMusicGame();
}

void UiServices::reset() {
    sound_ = {};
    handlerPriority_ = 1;
    isPlayingGame_ = false;
}
