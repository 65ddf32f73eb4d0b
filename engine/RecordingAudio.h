#pragma once
// RecordingAudio: the headless audio backend. It plays nothing; it writes
// down every call with its arguments and keeps the state each effect id
// would have, so tests can check what the game played and when. A long
// headless run (a soak, the bot over the whole campaign) must not grow
// without end, so only the newest calls are kept, and one-shot effects are
// forgotten once there are very many of them.
#include <map>
#include <string>
#include <vector>

#include "engine/AudioBackend.h"

namespace eng {

// One recorded call: the operation's name as in AudioBackend
// ("playEffect", "stopMusic", ...) and the arguments that apply to it.
struct AudioCall {
    std::string op;
    std::string path;
    int id = AudioBackend::kInvalidId;  // the effect addressed, or the id handed out
    bool flag = false;                  // loop (play calls) or releaseData (stopMusic)
    float pitch = 1, pan = 0, gain = 1;
    float volume = 0;                   // volume setters
};

class RecordingAudio : public AudioBackend {
public:
    // Calls kept: past this the older half is dropped.
    static constexpr size_t kMaxCalls = 4096;
    // Effects remembered: past this the oldest that are not looping (or no
    // longer play) are forgotten and read as Unknown.
    static constexpr size_t kMaxEffects = 1024;

    int playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override;
    void pauseEffect(int id) override;
    void resumeEffect(int id) override;
    void stopEffect(int id) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;
    EffectState getEffectState(int id) const override;
    void setEffectsVolume(float volume) override;
    float getEffectsVolume() const override { return effectsVolume_; }
    void preloadEffect(const std::string& path) override;

    void playMusic(const std::string& path, bool loop) override;
    void stopMusic(bool releaseData = false) override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override { return musicPlaying_ && !musicPaused_; }
    void setMusicVolume(float volume) override;
    float getMusicVolume() const override { return musicVolume_; }

    // --- what tests read --------------------------------------------------
    const std::vector<AudioCall>& calls() const { return calls_; }
    size_t countCalls(const std::string& op) const;
    // Paths of every started effect, in order.
    std::vector<std::string> playedEffects() const;
    // Path of an effect id (empty when unknown).
    std::string getEffectPath(int id) const;
    bool isEffectLooping(int id) const;
    // Effects playing or paused.
    size_t getActiveEffectCount() const;
    // Ends a one-shot effect as if it had played to its end.
    void finishEffect(int id);

    const std::string& getMusicPath() const { return musicPath_; }
    bool isMusicLooping() const { return musicLoop_; }
    bool isMusicPaused() const { return musicPlaying_ && musicPaused_; }

private:
    struct Effect {
        std::string path;
        bool loop = false;
        EffectState state = EffectState::Playing;
    };
    void record(AudioCall call);
    void forgetOldEffects();
    Effect* find(int id);

    std::vector<AudioCall> calls_;
    std::map<int, Effect> effects_;
    int nextId_ = 1;
    float effectsVolume_ = 1, musicVolume_ = 1;
    std::string musicPath_;
    bool musicLoop_ = false, musicPlaying_ = false, musicPaused_ = false;
};

}  // namespace eng
