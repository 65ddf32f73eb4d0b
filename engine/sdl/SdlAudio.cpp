/*
 * Plays effects and music through SDL2_mixer. playEffect resolves the file, takes its decoded
 * chunk from chunks_, picks an idle mixer channel and notes a new id in the matching slot of
 * channels_; later calls by id search those slots through channelOf. Chunks stay cached until the
 * destructor, so a playing channel's samples remain valid. Music bypasses the channels and keeps
 * one loaded stream, reused while the path stays the same.
 */
#include "engine/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/RecordingAudio.h"

namespace eng {

namespace {

// Set once the mixer is open and cleared at the end of the destructor, so another SdlAudio can
// open after the first is gone.
bool deviceTaken = false;

// Maps 0..1 to the mixer's 0..128, so 0.5 gives 64.
int mixVolume(float v) { return int(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

// A copy of `src` played `pitch` times faster, by linear interpolation
// between frames of interleaved samples.
template <class Sample>
Mix_Chunk* resample(const Mix_Chunk& src, int channels, float pitch) {
    const auto* in = reinterpret_cast<const Sample*>(src.abuf);
    size_t frames = src.alen / (sizeof(Sample) * size_t(channels));
    // The length shrinks as the pitch rises: 44100 frames at pitch 2 become 22050.
    size_t outFrames = size_t(double(frames) / pitch);
    // Null makes chunk() fall back to the unshifted sound.
    if (frames < 2 || outFrames == 0) return nullptr;
    size_t bytes = outFrames * size_t(channels) * sizeof(Sample);
    // Both blocks come from SDL's allocator because Mix_FreeChunk releases them with SDL_free.
    auto* out = static_cast<Sample*>(SDL_malloc(bytes));
    auto* result = static_cast<Mix_Chunk*>(SDL_malloc(sizeof(Mix_Chunk)));
    if (!out || !result) {
        SDL_free(out);
        SDL_free(result);
        return nullptr;
    }
    for (size_t f = 0; f < outFrames; ++f) {
        double pos = double(f) * pitch;
        // At pitch 1.5, output frame 3 reads position 4.5, halfway between input frames 4 and 5.
        // The clamps keep both reads inside the buffer at the last frame.
        size_t i0 = std::min(size_t(pos), frames - 1), i1 = std::min(i0 + 1, frames - 1);
        double t = pos - double(i0);
        for (int ch = 0; ch < channels; ++ch) {
            double a = in[i0 * size_t(channels) + size_t(ch)], b = in[i1 * size_t(channels) + size_t(ch)];
            out[f * size_t(channels) + size_t(ch)] = Sample(a + (b - a) * t);
        }
    }
    result->allocated = 1;  // the mixer frees abuf with the chunk
    result->abuf = reinterpret_cast<Uint8*>(out);
    result->alen = Uint32(bytes);
    result->volume = src.volume;
    return result;
}

}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::open(int channels) {
    if (deviceTaken) return nullptr;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
    Mix_Init(MIX_INIT_OGG);  // without it WAV still plays
    // A buffer of 1024 frames at 44100 Hz is about 23 ms of sound.
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    deviceTaken = true;
    std::unique_ptr<SdlAudio> audio(new SdlAudio());
    int allocated = Mix_AllocateChannels(std::max(1, channels));
    // Sized by what the mixer really allocated, so a slot index is also a valid channel number.
    audio->channels_.resize(size_t(std::max(0, allocated)));
    return audio;
}

std::unique_ptr<AudioBackend> SdlAudio::openOrRecord(int channels) {
    if (auto audio = open(channels)) {
        // SDL's dummy driver takes every sample and plays none: the recording
        // backend does the same and at least keeps what was played.
        const char* driver = SDL_GetCurrentAudioDriver();
        if (!driver || std::strcmp(driver, "dummy") != 0) {
            int freq = 0, outputs = 0;
            Uint16 format = 0;
            Mix_QuerySpec(&freq, &format, &outputs);
            logAt(LogLevel::Info, "audio: %s driver, %d Hz, %d channels", driver ? driver : "?", freq, outputs);
            return audio;
        }
        logf("audio: no device (the dummy driver plays nothing); playing without sound");
        // Leaving this scope destroys the SdlAudio just opened, which closes the dummy device
        // again.
        return std::make_unique<RecordingAudio>();
    }
    logf("audio: no device (%s); playing without sound", SDL_GetError());
    return std::make_unique<RecordingAudio>();
}

// Playback halts before the music and chunks are freed, since the mixer reads from them while
// playing. Each chunk sits under one key, so it is freed once.
SdlAudio::~SdlAudio() {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    for (auto& [key, c] : chunks_) Mix_FreeChunk(c);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    deviceTaken = false;
}

// Returns a chunk still owned by chunks_, or null when the file doesn't load. The unshifted chunk
// is loaded first at any pitch, as it is the source for resampling.
Mix_Chunk* SdlAudio::chunk(const std::string& fullPath, float pitch) {
    auto it = chunks_.find(fullPath);
    Mix_Chunk* base = it != chunks_.end() ? it->second : nullptr;
    if (!base) {
        base = Mix_LoadWAV(fullPath.c_str());
        if (!base) return nullptr;
        chunks_[fullPath] = base;
    }
    pitch = std::clamp(pitch, 0.25f, 4.0f);
    if (std::fabs(pitch - 1.0f) < 0.005f) return base;

    char suffix[32];
    // Two decimals make up the key, so 1.501 and 1.504 share "@1.50" and whichever was resampled
    // first.
    std::snprintf(suffix, sizeof suffix, "@%.2f", double(pitch));
    std::string key = fullPath + suffix;
    if (auto p = chunks_.find(key); p != chunks_.end()) return p->second;
    int freq = 0, channels = 0;
    Uint16 format = 0;
    if (!Mix_QuerySpec(&freq, &format, &channels) || channels <= 0) return base;
    Mix_Chunk* shifted = nullptr;
    if (format == AUDIO_S16SYS) shifted = resample<Sint16>(*base, channels, pitch);
    else if (format == AUDIO_F32SYS) shifted = resample<float>(*base, channels, pitch);
    // The fallback isn't stored under the pitched key, so the next play at this pitch tries again.
    if (!shifted) return base;
    chunks_[key] = shifted;
    return shifted;
}

// A slot keeps its id after the sound ends, hence the Mix_Playing check. Paused channels still
// count as playing there, so paused effects are found.
int SdlAudio::channelOf(int id) const {
    if (id == kInvalidId) return -1;
    for (size_t ch = 0; ch < channels_.size(); ++ch)
        if (channels_[ch].id == id) return Mix_Playing(int(ch)) ? int(ch) : -1;
    return -1;
}

void SdlAudio::applyVolume(int channel) {
    // Gain 0.5 under an effects volume of 0.5 gives 0.25, mixer volume 32.
    Mix_Volume(channel, mixVolume(channels_[size_t(channel)].gain * effectsVolume_));
}

int SdlAudio::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) {
    std::string full = FileUtils::getInstance().fullPathForFilename(path);
    if (full.empty()) return kInvalidId;
    Mix_Chunk* c = chunk(full, pitch);
    if (!c) return kInvalidId;
    // A channel that is neither playing nor paused; none free: nothing starts.
    int channel = -1;
    for (size_t ch = 0; ch < channels_.size() && channel < 0; ++ch)
        if (!Mix_Playing(int(ch))) channel = int(ch);
    if (channel < 0) return kInvalidId;

    // The slot is filled first because applyVolume reads the gain from it; volume and panning are
    // then in place before the first sample plays.
    channels_[size_t(channel)] = Channel{nextId_, std::clamp(gain, 0.0f, 1.0f)};
    applyVolume(channel);
    pan = std::clamp(pan, -1.0f, 1.0f);
    // Panning only lowers the opposite side: pan 0.5 gives left 128 and right 255.
    auto left = Uint8(std::lround(255 * (pan > 0 ? 1 - pan : 1.0f)));
    auto right = Uint8(std::lround(255 * (pan < 0 ? 1 + pan : 1.0f)));
    Mix_SetPanning(channel, left, right);
    if (Mix_PlayChannel(channel, c, loop ? -1 : 0) < 0) {
        channels_[size_t(channel)].id = kInvalidId;
        return kInvalidId;
    }
    // The id advances only after a successful start, so getEffectState can take every number from
    // 1 up to nextId_ as handed out.
    return nextId_++;
}

void SdlAudio::pauseEffect(int id) {
    if (int ch = channelOf(id); ch >= 0) Mix_Pause(ch);
}

void SdlAudio::resumeEffect(int id) {
    if (int ch = channelOf(id); ch >= 0) Mix_Resume(ch);
}

void SdlAudio::stopEffect(int id) {
    if (int ch = channelOf(id); ch >= 0) Mix_HaltChannel(ch);
}

// Channel -1 addresses all channels at once.
void SdlAudio::pauseAllEffects() { Mix_Pause(-1); }
void SdlAudio::resumeAllEffects() { Mix_Resume(-1); }
void SdlAudio::stopAllEffects() { Mix_HaltChannel(-1); }

EffectState SdlAudio::getEffectState(int id) const {
    if (id <= 0 || id >= nextId_) return EffectState::Unknown;
    int ch = channelOf(id);
    // The id was handed out, but its sound has ended or its slot now belongs to a later effect.
    if (ch < 0) return EffectState::Stopped;
    return Mix_Paused(ch) ? EffectState::Paused : EffectState::Playing;
}

void SdlAudio::setEffectsVolume(float volume) {
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
    // Reapplied to each channel so sounds already playing change at once and keep their own gain.
    for (size_t ch = 0; ch < channels_.size(); ++ch) applyVolume(int(ch));
}

void SdlAudio::preloadEffect(const std::string& path) {
    std::string full = FileUtils::getInstance().fullPathForFilename(path);
    // Only the unshifted chunk is prepared; a first play at another pitch still resamples, but
    // without loading the file.
    if (!full.empty()) chunk(full, 1);
}

void SdlAudio::playMusic(const std::string& path, bool loop) {
    std::string full = FileUtils::getInstance().fullPathForFilename(path);
    if (full.empty()) return;
    // The same file keeps its loaded stream and just starts again. After a failed load the path is
    // empty, so the next call retries.
    if (full != musicPath_ || !music_) {
        Mix_HaltMusic();
        if (music_) Mix_FreeMusic(music_);
        music_ = Mix_LoadMUS(full.c_str());
        musicPath_ = music_ ? full : std::string();
        if (!music_) return;
    }
    Mix_VolumeMusic(mixVolume(musicVolume_));
    // The count here is the number of plays, so 1 is once, while Mix_PlayChannel counts extra
    // repeats and takes 0.
    Mix_PlayMusic(music_, loop ? -1 : 1);
}

void SdlAudio::stopMusic(bool releaseData) {
    Mix_HaltMusic();
    // Without releaseData the stream stays loaded, ready for playMusic with the same path.
    if (releaseData && music_) {
        Mix_FreeMusic(music_);
        music_ = nullptr;
        musicPath_.clear();
    }
}

void SdlAudio::pauseMusic() { Mix_PauseMusic(); }
void SdlAudio::resumeMusic() { Mix_ResumeMusic(); }
// Mix_PlayingMusic stays true during a pause, so the pause is tested separately.
bool SdlAudio::isMusicPlaying() const { return Mix_PlayingMusic() && !Mix_PausedMusic(); }

void SdlAudio::setMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    Mix_VolumeMusic(mixVolume(musicVolume_));
}

}  // namespace eng
