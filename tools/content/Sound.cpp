/*
 * Reads WAV and Ogg Vorbis files into interleaved float samples, cuts out ranges of frames and
 * writes float WAV files. Loading reads the whole file and picks a decoder by its first four
 * bytes; the decoder then builds a Sound of the right rate and channel count and fills its sample
 * vector in place. Failures come back as false with a message in the error string. WAV numbers
 * pass through a pair of little-endian helpers, so the result does not depend on the byte order of
 * the machine.
 */
#include "content/Sound.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>

namespace content {

namespace {

// Walks from the last byte down, so the first byte ends up lowest: 34 12 gives 0x1234. The uint8_t
// cast keeps bytes above 0x7f from sign-extending into the higher bits. The caller must make sure
// the bytes exist.
uint32_t le(const std::string& s, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | uint8_t(s[at + i]);
    return v;
}

void putLe(std::string& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out += char((v >> (8 * i)) & 0xff);
}

bool loadWav(const std::string& bytes, Sound& out, std::string& error) {
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
        error = "not a WAV file";
        return false;
    }
    int format = 0, channels = 0, bits = 0;
    uint32_t rate = 0;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::string id = bytes.substr(at, 4);
        const size_t size = le(bytes, at + 4, 4), body = at + 8;
        // A chunk may claim more bytes than the file holds, so reads are bounded by what is really
        // there.
        const size_t avail = std::min(size, bytes.size() - body);
        if (id == "fmt " && avail >= 16) {
            format = int(le(bytes, body, 2));
            channels = int(le(bytes, body + 2, 2));
            rate = le(bytes, body + 4, 4);
            bits = int(le(bytes, body + 14, 2));
            // 0xfffe marks the extensible format, whose real encoding is the first two bytes of
            // the subformat field, 24 bytes into the chunk.
            if (format == 0xfffe && avail >= 26) format = int(le(bytes, body + 24, 2));
        } else if (id == "data") {
            if (channels < 1 || channels > 8 || rate == 0) {
                error = "WAV data before a usable format chunk";
                return false;
            }
            const bool isFloat = format == 3 && bits == 32;
            if (!isFloat && !(format == 1 && (bits == 16 || bits == 24 || bits == 32))) {
                error = "WAV encoding " + std::to_string(format) + "/" + std::to_string(bits) + " bits is not read";
                return false;
            }
            const int width = bits / 8;
            // The division drops an incomplete last frame: 10 bytes of 16-bit stereo give 2 frames
            // and leave 2 bytes unread.
            const int64_t frames = int64_t(avail / size_t(width * channels));
            out = Sound(int(rate), channels, frames);
            std::vector<float>& s = out.samples();
            for (size_t i = 0; i < s.size(); ++i) {
                const size_t p = body + i * size_t(width);
                if (isFloat) {
                    uint32_t v = le(bytes, p, 4);
                    std::memcpy(&s[i], &v, 4);
                } else {
                    // Moving the sample to the top of the word puts its sign bit at bit 31, so one
                    // divisor serves all widths. 16-bit 0x4000 becomes 0x40000000, or 0.5, and
                    // 0x8000 becomes -1.0.
                    uint32_t v = le(bytes, p, width) << (32 - bits);
                    s[i] = float(int32_t(v) / 2147483648.0);
                }
            }
            return true;
        }
        // RIFF chunks are padded to an even length that the size field leaves out: a size of 5
        // advances by 6.
        at = body + size + (size & 1);
    }
    error = "WAV file without data";
    return false;
}

bool loadOgg(const std::string& path, Sound& out, std::string& error) {
    OggVorbis_File vf;
    if (ov_fopen(path.c_str(), &vf) != 0) {
        error = "not an Ogg Vorbis file";
        return false;
    }
    const vorbis_info* info = ov_info(&vf, -1);
    const int channels = info->channels;
    out = Sound(int(info->rate), channels, 0);
    std::vector<float>& s = out.samples();
    const ogg_int64_t total = ov_pcm_total(&vf, -1);
    // The total only sizes the reservation; the loop below reads until the stream ends, whatever
    // it says.
    if (total > 0) s.reserve(size_t(total) * size_t(channels));
    int section = 0;
    while (true) {
        float** pcm = nullptr;
        const long n = ov_read_float(&vf, &pcm, 4096, &section);
        // A hole is a gap the decoder can continue after. It is also negative, so it must be
        // tested before the general error check.
        if (n == OV_HOLE) continue;
        if (n < 0) {
            ov_clear(&vf);
            error = "damaged Ogg Vorbis stream";
            return false;
        }
        if (n == 0) break;
        for (long i = 0; i < n; ++i)
            for (int c = 0; c < channels; ++c) s.push_back(pcm[c][i]);
    }
    ov_clear(&vf);
    return true;
}

}  // namespace

// The result has count frames even where the range leaves the sound; those frames stay as
// constructed. From -2 with count 5 on a 3-frame sound, output frames 2 to 4 receive source frames
// 0 to 2.
Sound Sound::slice(int64_t from, int64_t count) const {
    Sound out(rate_, channels_, count);
    for (int64_t i = 0; i < count; ++i)
        if (from + i >= 0 && from + i < frames())
            for (int c = 0; c < channels_; ++c) out.at(i, c) = at(from + i, c);
    return out;
}

bool Sound::load(const std::string& path, Sound& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read [" + path + "]";
        return false;
    }
    std::ostringstream s;
    s << in.rdbuf();
    const std::string bytes = s.str();
    if (bytes.compare(0, 4, "OggS") == 0) return loadOgg(path, out, error);
    return loadWav(bytes, out, error);
}

bool Sound::saveWav(const std::string& path) const {
    const uint32_t dataSize = uint32_t(samples_.size() * 4);
    // A float WAV: an 18-byte format chunk and a "fact" chunk with the
    // frame count, as readers of non-PCM WAV expect.
    std::string out = "RIFF";
    // The RIFF size leaves out its own 8-byte header: "WAVE" (4), the format chunk (8 + 18),
    // "fact" (8 + 4), the data header (8) and the samples.
    putLe(out, 4 + 26 + 12 + 8 + dataSize, 4);
    out += "WAVEfmt ";
    putLe(out, 18, 4);
    putLe(out, 3, 2);
    putLe(out, uint32_t(channels_), 2);
    putLe(out, uint32_t(rate_), 4);
    putLe(out, uint32_t(rate_ * channels_ * 4), 4);
    putLe(out, uint32_t(channels_ * 4), 2);
    putLe(out, 32, 2);
    putLe(out, 0, 2);
    out += "fact";
    putLe(out, 4, 4);
    putLe(out, uint32_t(frames()), 4);
    out += "data";
    putLe(out, dataSize, 4);
    for (float f : samples_) {
        uint32_t v;
        std::memcpy(&v, &f, 4);
        putLe(out, v, 4);
    }
    std::ofstream file(path, std::ios::binary);
    file << out;
    // Flushing before the test brings out write errors still held in the buffer; a file that
    // failed to open also gives false here.
    return bool(file.flush());
}

}  // namespace content
