#include "engine/audio/AudioEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/io/FileUtils.h"

namespace eng {
namespace {
int mixVolume(float v) { return static_cast<int>(v * MIX_MAX_VOLUME + 0.5f); }

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
// ALSA writes its own lines to stderr ("ALSA lib confmisc.c:855:(parse_card) cannot find
// card '0'", eight of them) while SDL looks for a device on a machine without a sound card;
// the game says "no audio device" once itself. They become routine lines.
void alsaLine(const char* file, int line, const char* function, int, const char* fmt, ...) {
    char text[512];
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(text, sizeof text, fmt, ap);
    va_end(ap);
    logDebug("ALSA: %s:%d (%s) %s", file, line, function, text);
}

void quietAlsa() {
    static std::once_flag once;
    std::call_once(once, [] {
        // The same library SDL opens; it stays loaded, so the handler outlives every use.
        void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
        if (!alsa) return;
        using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
        auto setHandler = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"));
        if (setHandler) setHandler(&alsaLine);
    });
}
#else
void quietAlsa() {}
#endif

// SDL picks its sample converters the first time anything converts, without a lock; done
// here, on the main thread before the device opens on a worker, no two threads can ever
// race to pick them (a load that lost the race failed with "No conversion from source
// format to float available").
void chooseConverters() {
    SDL_AudioCVT cvt;
    SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 2, 44100, AUDIO_F32SYS, 2, 48000);
}
}  // namespace

AudioEngine& AudioEngine::getInstance() {
    static AudioEngine instance;
    return instance;
}

AudioEngine::AudioEngine() {
    // Silence stays: it belongs to the backend that asked for it.
    ResetRegistry::join("AudioEngine", [] {
        AudioEngine& a = getInstance();
        a.shutdown();
        a.resetStats();
        a.setBackgroundMusicVolume(1.0f);
        a.setEffectsVolume(1.0f);
    });
}

AudioEngine::~AudioEngine() { shutdown(); }

std::string AudioEngine::openDevice() {
    quietAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return SDL_GetError();
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        std::string error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return error;
    }
    Mix_AllocateChannels(32);
    return {};
}

// On the calling (main) thread, once the device is open.
void AudioEngine::deviceOpened() {
    // MP3 support is loaded on demand by SDL_mixer; asking here makes a missing decoder
    // show up once at start rather than as a failure of every track.
    if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0) {
        log("AudioEngine: no MP3 decoder (%s); .mp3 files will not play", Mix_GetError());
    }
    deviceOpen_ = true;
    Mix_VolumeMusic(mixVolume(musicVolume_));
    Mix_Volume(-1, mixVolume(effectsVolume_));
}

bool AudioEngine::init() {
    if (opener_) finishOpening(false);
    if (tried_ || silent_ || heldForGesture_) return deviceOpen_;
    tried_ = true;
    std::string error = openDevice();
    if (!error.empty()) {
        log("AudioEngine: no audio device (%s); sound stays silent", error.c_str());
        return false;
    }
    deviceOpened();
    return true;
}

void AudioEngine::openInBackground() {
    if (tried_ || silent_ || opener_ || heldForGesture_) return;
    tried_ = true;
    openerDone_ = false;
    chooseConverters();
    auto run = [](void* self) -> int {
        auto* a = static_cast<AudioEngine*>(self);
        a->openerError_ = openDevice();
        a->openerDone_ = true;
        return 0;
    };
    opener_ = SDL_CreateThread(run, "audio-open", this);
    if (!opener_) {
        tried_ = false;
        init();
    }
}

void AudioEngine::poll() {
    if (opener_) finishOpening(false);
    if (retryMusic_ && deviceOpen_) {
        retryMusic_ = false;
        startRequestedMusic();
    }
}

void AudioEngine::waitForDevice() {
    if (opener_) finishOpening(true);
}

void AudioEngine::finishOpening(bool wait) {
    if (!wait && !openerDone_) return;
    SDL_WaitThread(opener_, nullptr);
    opener_ = nullptr;
    if (!openerError_.empty()) {
        log("AudioEngine: no audio device (%s); sound stays silent", openerError_.c_str());
        return;
    }
    deviceOpened();
    startRequestedMusic();
}

void AudioEngine::holdUntilGesture() {
    if (!deviceOpen_ && !opener_) heldForGesture_ = true;
}

void AudioEngine::onGesture() {
    if (!heldForGesture_) return;
    heldForGesture_ = false;
    if (init()) startRequestedMusic();
}

void AudioEngine::startRequestedMusic() {
    if (musicPlaying_ && !currentMusicName_.empty()) {
        Mix_Music* music = loadMusic(currentMusicName_);
        if (music && Mix_PlayMusic(music, musicLoop_ ? -1 : 1) != 0) {
            reportOnce(currentMusicName_, std::string("cannot play music: ") + Mix_GetError());
        }
        if (music && stats_.musicPaused) Mix_PauseMusic();
    }
}

void AudioEngine::setSilent(bool silent, const std::string& reason) {
    if (silent && !silent_) logDebug("AudioEngine: %s; sound stays silent", reason.c_str());
    silent_ = silent;
}

void AudioEngine::shutdown() {
    waitForDevice();
    if (deviceOpen_) {
        Mix_HaltMusic();
        Mix_HaltChannel(-1);
        for (auto& [name, music] : music_) Mix_FreeMusic(music);
        for (auto& [name, chunk] : effects_) Mix_FreeChunk(chunk);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    music_.clear();
    effects_.clear();
    currentMusicName_.clear();
    musicPlaying_ = false;
    deviceOpen_ = false;
    tried_ = false;
    heldForGesture_ = false;
    reported_.clear();
    musicLoadFailures_.clear();
    retryMusic_ = false;
}

void AudioEngine::reportOnce(const std::string& file, const std::string& what) {
    if (reported_.insert(file).second) log("AudioEngine: %s: %s", file.c_str(), what.c_str());
}

std::string AudioEngine::resolve(const std::string& file) {
    std::string path = FileUtils::getInstance().fullPathForFilename(file);
    if (path.empty()) reportOnce(file, "sound file not found");
    return path;
}

Mix_Music* AudioEngine::loadMusic(const std::string& file) {
    if (auto it = music_.find(file); it != music_.end()) return it->second;
    std::string path = resolve(file);
    if (path.empty() || !deviceOpen_) return nullptr;
    Mix_Music* music = Mix_LoadMUS(path.c_str());
    if (!music) {
        // A first failure is tried once more on the next frame before it is reported: the
        // track asked for must not stay silent for a scene over a passing refusal.
        if (++musicLoadFailures_[file] == 1) {
            logDebug("AudioEngine: %s: cannot load music (%s); trying again", file.c_str(), Mix_GetError());
            retryMusic_ = true;
        } else {
            reportOnce(file, std::string("cannot load music: ") + Mix_GetError());
        }
        return nullptr;
    }
    musicLoadFailures_.erase(file);
    music_.emplace(file, music);
    return music;
}

Mix_Chunk* AudioEngine::loadEffect(const std::string& file) {
    if (auto it = effects_.find(file); it != effects_.end()) return it->second;
    std::string path = resolve(file);
    if (path.empty() || !deviceOpen_) return nullptr;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
        reportOnce(file, std::string("cannot load effect: ") + Mix_GetError());
        return nullptr;
    }
    effects_.emplace(file, chunk);
    return chunk;
}

void AudioEngine::preloadBackgroundMusic(const std::string& file) {
    init();
    loadMusic(file);
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    init();
    ++stats_.musicPlaysRequested;
    stats_.currentMusic = file;
    stats_.musicPaused = false;
    currentMusicName_ = file;
    musicPlaying_ = true;
    musicLoop_ = loop;
    Mix_Music* music = loadMusic(file);
    if (!music) return;
    // SDL_mixer counts plays, not repeats: 1 plays once, -1 forever.
    if (Mix_PlayMusic(music, loop ? -1 : 1) != 0) {
        reportOnce(file, std::string("cannot play music: ") + Mix_GetError());
    }
}

void AudioEngine::stopBackgroundMusic(bool releaseData) {
    if (deviceOpen_) Mix_HaltMusic();
    musicPlaying_ = false;
    stats_.currentMusic.clear();
    stats_.musicPaused = false;
    if (releaseData && !currentMusicName_.empty()) {
        if (auto it = music_.find(currentMusicName_); it != music_.end()) {
            Mix_FreeMusic(it->second);
            music_.erase(it);
        }
    }
    currentMusicName_.clear();
}

void AudioEngine::pauseBackgroundMusic() {
    if (deviceOpen_) Mix_PauseMusic();
    if (musicPlaying_) stats_.musicPaused = true;
}

void AudioEngine::resumeBackgroundMusic() {
    if (deviceOpen_) Mix_ResumeMusic();
    stats_.musicPaused = false;
}

bool AudioEngine::isBackgroundMusicPlaying() const {
    if (!musicPlaying_ || stats_.musicPaused) return false;
    // Without a device the request itself is the state; with one, a track that ended is over.
    return !deviceOpen_ || !music_.count(currentMusicName_) || Mix_PlayingMusic() != 0;
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    if (deviceOpen_) Mix_VolumeMusic(mixVolume(musicVolume_));
}

void AudioEngine::preloadEffect(const std::string& file) {
    init();
    loadEffect(file);
}

int AudioEngine::playEffect(const std::string& file, bool loop) {
    init();
    ++stats_.effectPlaysRequested;
    stats_.lastEffect = file;
    Mix_Chunk* chunk = loadEffect(file);
    if (!chunk) return -1;
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) return -1;  // every channel busy: the sound is dropped, as on a phone
    Mix_Volume(channel, mixVolume(effectsVolume_));
    ++stats_.effectPlaysStarted;
    return channel;
}

void AudioEngine::stopEffect(int id) {
    if (deviceOpen_ && id >= 0) Mix_HaltChannel(id);
}

void AudioEngine::unloadEffect(const std::string& file) {
    auto it = effects_.find(file);
    if (it == effects_.end()) return;
    Mix_FreeChunk(it->second);  // halts the channels still playing it
    effects_.erase(it);
}

void AudioEngine::pauseAllEffects() {
    if (deviceOpen_) Mix_Pause(-1);
}

void AudioEngine::resumeAllEffects() {
    if (deviceOpen_) Mix_Resume(-1);
}

void AudioEngine::stopAllEffects() {
    if (deviceOpen_) Mix_HaltChannel(-1);
}

void AudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
    if (deviceOpen_) Mix_Volume(-1, mixVolume(effectsVolume_));
}

}  // namespace eng
