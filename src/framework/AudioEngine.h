#pragma once
// AudioEngine: the game's sound switch board over the platform player.
// Effects are named by macros ("##sound_button##"); one file starts at most
// once per frame; looped effects are shared by reference count, so several
// burning units play one fire loop; music asked for again keeps playing.
// The sound and music switches set the volumes to 0.8 or 0 and tell their
// observers (start-up stores the flags in the user data).
#include <functional>
#include <map>
#include <set>
#include <string>

#include "framework/Observer.h"
#include "framework/Singlton.h"

class AudioEngine : public Singlton<AudioEngine> {
    friend class Singlton<AudioEngine>;

public:
    static constexpr float kVolume = 0.8f;

    inline static Observer<AudioEngine, void(bool)> SoundEnableChanged;
    inline static Observer<AudioEngine, void(bool)> MusicEnableChanged;
    // Set by start-up from the user data; unset means enabled.
    inline static std::function<bool()> IsSoundEnabled;
    inline static std::function<bool()> IsMusicEnabled;

    void soundEnabled(bool enabled);
    void musicEnabled(bool enabled);
    bool isSoundEnabled() const;
    bool isMusicEnabled() const;

    // Starts an effect (pitch 1, gain 1) and returns its player id; -1 when
    // nothing started: the file is missing, or it was already asked for in
    // this frame. A looped effect that is playing already is shared: the
    // same id comes back and its use count grows.
    int playEffect(const std::string& path, bool looped = false, float pan = 0);
    int playEffect2(const std::string& path) { return playEffect(path, false); }
    // A shared loop stops when its last user stops it; any other id at once.
    void stopEffect(int id);
    void pauseEffect(int id);
    void resumeEffect(int id);
    void pauseAllEffects();
    void resumeAllEffects();

    // Does nothing when `path` is the music asked for last.
    void playMusic(const std::string& path, bool loop = true);
    // Stops the music and keeps its data loaded; the next playMusic starts
    // whatever it is given.
    void stopMusic();
    // The background and foreground of the application.
    void pauseMusic();
    void resumeMusic();
    const std::string& getCurrentMusic() const { return currentMusic_; }

    // Runs every frame: a new frame may start every effect again.
    void update(float dt);

    ~AudioEngine() override;

private:
    AudioEngine() = default;
    void onCreate() override;

    struct Loop {
        int id = -1;
        int uses = 0;
    };

    std::string currentMusic_;
    std::set<std::string> playedThisFrame_;
    std::map<std::string, Loop> loops_;  // by effect path
};
