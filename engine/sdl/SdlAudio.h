#pragma once
// SdlAudio: real sound through SDL2_mixer. Effects play on mixer channels
// (one effect per channel, ids never reused), music is one Mix_Music
// stream. Pan uses the mixer's panning effect and gain the channel volume.
//
// Pitch: SDL2_mixer has no pitch control, so an effect played at another
// pitch is resampled once into a chunk of its own (linear interpolation,
// kept for later plays at the same pitch). That changes speed and length
// together, like a tape played faster; pitch is kept within 0.25 to 4 and
// works on 16-bit and float mixer formats; on others the effect plays at
// its recorded pitch. Music always plays at its recorded pitch.
//
// Only one SdlAudio can be open at a time, as the mixer is process-wide.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/AudioBackend.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace eng {

class SdlAudio : public AudioBackend {
public:
    // Opens the audio device with that many effect channels; null when the
    // device cannot be opened (or another SdlAudio holds it).
    static std::unique_ptr<SdlAudio> open(int channels = 32);
    // SdlAudio when a device opens that plays (not SDL's dummy driver),
    // otherwise a recording backend so the game goes on without sound; one
    // log line says which.
    static std::unique_ptr<AudioBackend> openOrRecord(int channels = 32);
    ~SdlAudio() override;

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
    bool isMusicPlaying() const override;
    void setMusicVolume(float volume) override;
    float getMusicVolume() const override { return musicVolume_; }

private:
    struct Channel {
        int id = kInvalidId;
        float gain = 1;
    };
    SdlAudio() = default;
    Mix_Chunk* chunk(const std::string& fullPath, float pitch);
    int channelOf(int id) const;
    void applyVolume(int channel);

    std::vector<Channel> channels_;
    std::map<std::string, Mix_Chunk*> chunks_;  // by full path, and path + "@" + pitch
    int nextId_ = 1;
    float effectsVolume_ = 1, musicVolume_ = 1;
    Mix_Music* music_ = nullptr;
    std::string musicPath_;
};

}  // namespace eng
