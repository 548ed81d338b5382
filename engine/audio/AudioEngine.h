#pragma once
#include <map>
#include <set>
#include <string>

struct Mix_Chunk;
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
// The device is opened on first use (or by init()); when there is none, everything stays
// silent after one log line and nothing fails.
class AudioEngine {
public:
    static AudioEngine& getInstance();

    // Opens the device if that has not been tried yet; answers whether sound can be heard.
    bool init();
    bool isDeviceOpen() const { return deviceOpen_; }
    // Frees all music and effects and closes the device; the next use opens it again.
    void shutdown();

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

    bool tried_ = false;
    bool deviceOpen_ = false;
    bool musicPlaying_ = false;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    std::map<std::string, Mix_Music*> music_;  // by name as the game gives it
    std::map<std::string, Mix_Chunk*> effects_;
    std::string currentMusicName_;
    std::set<std::string> reported_;
    AudioStats stats_;
};

}  // namespace eng
