#pragma once
#include <atomic>
#include <map>
#include <set>
#include <string>

struct Mix_Chunk;
struct SDL_Thread;
typedef struct _Mix_Music Mix_Music;

namespace eng {

// What the game asked of the audio engine, for tests and for "silent when switched off"
// checks; counted whether or not a device is open.
struct AudioStats {
    int effectPlaysRequested = 0;  // playEffect calls
    int effectPlaysStarted = 0;    // of those, the ones that reached a mixer channel
    int musicPlaysRequested = 0;   // playBackgroundMusic calls
    std::string currentMusic;      // name given to the last playBackgroundMusic, "" after stop
    std::string lastEffect;        // name given to the last playEffect
    bool musicPaused = false;
};

// Background music and sound effects over SDL_mixer. Names are resolved through FileUtils.
// The device is opened on first use (or by init(), or in the background by
// openInBackground()); when there is none, everything stays silent after one log line and
// nothing fails.
class AudioEngine {
public:
    static AudioEngine& getInstance();

    // Opens the device if that has not been tried yet; answers whether sound can be heard.
    // While a background open runs it answers false at once.
    bool init();
    bool isDeviceOpen() const { return deviceOpen_; }
    // Frees all music and effects and closes the device; the next use opens it again.
    void shutdown();

    // Finding and opening a device can take a tenth of a second (longer where there is
    // none), so a window opens it on a worker and draws meanwhile. Until it is open every
    // call is silent; the music asked for by then starts when it opens. poll() (once a
    // frame) takes the result up; waitForDevice() blocks until it is in.
    void openInBackground();
    void poll();
    void waitForDevice();
    // Browsers refuse sound until the player has clicked, touched or pressed a key. After
    // holdUntilGesture() every call stays silent, as while a background open runs, and
    // onGesture() opens the device and starts the music asked for meanwhile. Until then
    // nothing is opened, so the browser has nothing to refuse.
    void holdUntilGesture();
    void onGesture();
    bool isHeldForGesture() const { return heldForGesture_; }
    // Headless runs have no use for sound: silent, no device is ever opened and every call
    // stays silent; `reason` is logged once, when silence is switched on.
    void setSilent(bool silent, const std::string& reason = "");
    bool isSilent() const { return silent_; }

    void preloadBackgroundMusic(const std::string& file);
    void playBackgroundMusic(const std::string& file, bool loop = true);
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    bool isBackgroundMusicPlaying() const;
    // 0..1, clamped.
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return musicVolume_; }

    void preloadEffect(const std::string& file);
    // Answers the id of the playing sound (a mixer channel), or -1 when nothing plays.
    int playEffect(const std::string& file, bool loop = false);
    void stopEffect(int id);
    void unloadEffect(const std::string& file);
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();
    // 0..1, clamped.
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return effectsVolume_; }

    const AudioStats& getStats() const { return stats_; }
    void resetStats() { stats_ = AudioStats(); }

private:
    AudioEngine();
    ~AudioEngine();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    // Full path of a sound, or "" after logging the name once.
    std::string resolve(const std::string& file);
    Mix_Music* loadMusic(const std::string& file);
    Mix_Chunk* loadEffect(const std::string& file);
    void reportOnce(const std::string& file, const std::string& what);
    // The device calls of opening; empty on success, else what failed. Any thread.
    static std::string openDevice();
    void deviceOpened();
    void finishOpening(bool wait);
    // After a late open: the music as it was last asked for.
    void startRequestedMusic();

    bool tried_ = false;
    bool silent_ = false;
    bool heldForGesture_ = false;
    SDL_Thread* opener_ = nullptr;  // an SDL thread, so SDL's per-thread error text is freed
    std::atomic<bool> openerDone_{false};
    std::string openerError_;  // written by the opener before openerDone_
    bool deviceOpen_ = false;
    bool musicPlaying_ = false;
    bool musicLoop_ = true;
    // Failed loads of a track by name; the first is retried by the next poll().
    std::map<std::string, int> musicLoadFailures_;
    bool retryMusic_ = false;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    std::map<std::string, Mix_Music*> music_;  // by name as the game gives it
    std::map<std::string, Mix_Chunk*> effects_;
    std::string currentMusicName_;
    std::set<std::string> reported_;
    AudioStats stats_;
};

}  // namespace eng
