#pragma once
// Sound: a clip as interleaved float samples (full scale is 1), as the
// audio steps of the content build read, master and measure it. WAV files
// (16-, 24- and 32-bit PCM, 32-bit float) are read and written here; Ogg
// Vorbis files are read through libvorbisfile.
#include <cstdint>
#include <string>
#include <vector>

namespace content {

class Sound {
public:
    Sound() = default;
    Sound(int rate, int channels, int64_t frames) : rate_(rate), channels_(channels), samples_(size_t(frames * channels)) {}

    int rate() const { return rate_; }
    int channels() const { return channels_; }
    int64_t frames() const { return channels_ > 0 ? int64_t(samples_.size()) / channels_ : 0; }
    double seconds() const { return rate_ > 0 ? double(frames()) / rate_ : 0; }
    bool empty() const { return frames() == 0; }

    float& at(int64_t frame, int channel) { return samples_[size_t(frame * channels_ + channel)]; }
    float at(int64_t frame, int channel) const { return samples_[size_t(frame * channels_ + channel)]; }
    std::vector<float>& samples() { return samples_; }
    const std::vector<float>& samples() const { return samples_; }

    // frames [from, from + count) as a clip of its own; frames past the end are silent.
    Sound slice(int64_t from, int64_t count) const;

    // WAV or Ogg Vorbis, told apart by the first bytes; false with a reason.
    static bool load(const std::string& path, Sound& out, std::string& error);
    bool saveWav(const std::string& path) const;  // 32-bit float

private:
    int rate_ = 44100, channels_ = 2;
    std::vector<float> samples_;
};

}  // namespace content
