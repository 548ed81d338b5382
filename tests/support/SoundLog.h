#pragma once
// Sound hooks for screen tests: every effect played is noted in `effects`, and the music
// asked for ("home", "game") in `music` when one is given.
#include <string>
#include <utility>
#include <vector>

#include "ui/UiServices.h"

inline void recordSounds(std::vector<std::string>& effects, std::vector<std::string>* music = nullptr) {
    UiServices::SoundHooks hooks;
    hooks.playEffect = [&effects](const std::string& file) { effects.push_back(file); };
    hooks.unloadEffect = [](const std::string&) {};
    hooks.playMusicHome = [music] {
        if (music) music->push_back("home");
    };
    hooks.playMusicGame = [music] {
        if (music) music->push_back("game");
    };
    UiServices::get().setSoundHooks(std::move(hooks));
}
