#pragma once
// AudioBackend: the platform's simple audio player. Effects are short
// sounds started by file and addressed afterwards by the id they got;
// music is one long stream at a time. Implementations: a recording one for
// headless runs and tests, and SDL2_mixer for real sound.
#include <string>

namespace eng {

enum class EffectState { Unknown, Playing, Paused, Stopped };

class AudioBackend {
public:
    static constexpr int kInvalidId = -1;

    virtual ~AudioBackend() = default;

    // Starts an effect. pitch 1 is the recorded speed; pan -1 (left) to 1
    // (right); gain 0 to 1 on top of the effects volume. Returns a new id
    // (ids are never reused), or kInvalidId when nothing was started.
    virtual int playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) = 0;
    // Ids that are unknown or already finished are ignored.
    virtual void pauseEffect(int id) = 0;
    virtual void resumeEffect(int id) = 0;
    virtual void stopEffect(int id) = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void stopAllEffects() = 0;
    virtual EffectState getEffectState(int id) const = 0;
    // Volume of every effect, 0 to 1.
    virtual void setEffectsVolume(float volume) = 0;
    virtual float getEffectsVolume() const = 0;
    // Loads an effect ahead of its first use.
    virtual void preloadEffect(const std::string& path) = 0;

    // A different path replaces the current music; the same path restarts it.
    virtual void playMusic(const std::string& path, bool loop) = 0;
    // Stops the music; its data stays loaded unless asked to release it.
    virtual void stopMusic(bool releaseData = false) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual bool isMusicPlaying() const = 0;
    virtual void setMusicVolume(float volume) = 0;
    virtual float getMusicVolume() const = 0;
};

}  // namespace eng
