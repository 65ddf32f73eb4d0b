// The audio steps of the content build: the loop cut joins end to start
// where a plain cut clicks, the seam check catches clicks and gaps, the
// effect and music levels land on their targets without clipping, silence
// is trimmed, and WAV files survive a round trip.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "content/Mastering.h"
#include "content/Sound.h"

using content::Sound;

namespace {

constexpr double kPi = 3.14159265358979323846;

// A stereo tone; the right channel a little quieter so the channels differ.
Sound tone(double hz, double seconds, double amplitude, int rate = 44100) {
    Sound s(rate, 2, int64_t(seconds * rate));
    for (int64_t i = 0; i < s.frames(); ++i) {
        const float v = float(amplitude * std::sin(2 * kPi * hz * double(i) / rate));
        s.at(i, 0) = v;
        s.at(i, 1) = 0.8f * v;
    }
    return s;
}

std::string tempPath(const std::string& name) {
    return (std::filesystem::temp_directory_path() / ("palisade_mastering_" + name)).string();
}

}  // namespace

TEST(Mastering, TheLoopCutJoinsWhereAPlainCutClicks) {
    // Two passes of one second whose tone does not fit the loop length a
    // whole number of times: the second pass's end does not meet its start.
    const int64_t loop = 44100;
    Sound render = tone(220.25, 2.5, 0.5);
    const Sound plain = render.slice(loop, loop);
    EXPECT_FALSE(content::seamless(content::measureSeam(plain))) << "a plain cut clicks";

    const Sound cut = content::cutLoop(render, loop, 2205);
    ASSERT_EQ(cut.frames(), loop);
    const content::Seam seam = content::measureSeam(cut);
    EXPECT_TRUE(content::seamless(seam)) << seam.jump << " vs " << seam.usualStep;
    EXPECT_LT(seam.jump, 0.05);
    // Before the cross-fade the loop is the second pass untouched.
    for (int64_t i : {int64_t(0), int64_t(1000), loop - 2206})
        EXPECT_FLOAT_EQ(cut.at(i, 1), render.at(loop + i, 1)) << i;
}

TEST(Mastering, TheSeamCheckFindsClicksAndGaps) {
    struct Case {
        const char* what;
        Sound clip;
        bool seamless;
    };
    Sound whole = tone(441, 1.0, 0.5);  // exactly 441 cycles: loops cleanly
    Sound click = whole;
    click.at(click.frames() - 1, 0) = 0.9f;
    Sound gap = whole;
    for (int64_t i = gap.frames() - 8820; i < gap.frames(); ++i) gap.at(i, 0) = gap.at(i, 1) = 0;
    Sound quietEnd = whole;  // fades to -40 dB: a gap for the ear
    for (int64_t i = quietEnd.frames() - 4410; i < quietEnd.frames(); ++i)
        for (int c = 0; c < 2; ++c) quietEnd.at(i, c) *= 0.01f;
    Case cases[] = {{"whole cycles", whole, true},
                    {"last sample jumps", click, false},
                    {"silence at the end", gap, false},
                    {"end fallen quiet", quietEnd, false}};
    for (const Case& c : cases)
        EXPECT_EQ(content::seamless(content::measureSeam(c.clip)), c.seamless) << c.what;
}

TEST(Mastering, EffectsLandOnOneLoudnessUnderTheCeiling) {
    // A quiet tone, a loud one and a soft body with one hard spike: each
    // ends at the effect level, and no sample passes the ceiling.
    Sound spiky = tone(300, 0.4, 0.05);
    for (int64_t i = 4000; i < 4040; ++i) spiky.at(i, 0) = spiky.at(i, 1) = 0.99f;
    const Sound clips[] = {tone(500, 0.3, 0.01), tone(500, 0.3, 0.9), spiky};
    for (Sound s : clips) {
        content::masterEffect(s);
        const content::Loudness l = content::measure(s);
        EXPECT_NEAR(l.loudestDb, content::kEffectLoudnessDb, 0.3);
        EXPECT_LE(l.peakDb, content::kPeakCeilingDb + 0.01);
    }
}

TEST(Mastering, TheLimiterLowersTheGainSmoothlyInsteadOfClipping) {
    // A quiet lead-in, then a tone twice full scale: the loud part comes out
    // as the same sine scaled under the ceiling, not with flattened tops.
    Sound s = tone(200, 0.7, 2.0);
    for (int64_t i = 0; i < 8820; ++i)
        for (int c = 0; c < 2; ++c) s.at(i, c) *= 0.05f;
    const Sound in = s;
    content::limitPeaks(s, content::kPeakCeilingDb);
    EXPECT_LE(content::measure(s).peakDb, content::kPeakCeilingDb + 0.01);
    const double expected = content::fromDb(content::kPeakCeilingDb) / 2;
    for (int64_t i = 13230; i < s.frames(); ++i) {
        if (std::fabs(in.at(i, 0)) > 0.5) {
            ASSERT_NEAR(s.at(i, 0) / in.at(i, 0), expected, expected * 0.03) << i;
        }
    }
    for (int64_t i = 0; i < 8000; ++i) ASSERT_EQ(s.at(i, 0), in.at(i, 0)) << "untouched before the look-ahead";
}

TEST(Mastering, MusicTakesTheMusicLevelUnlessItsPeaksWouldPassTheCeiling) {
    Sound even = tone(200, 2.0, 0.02);
    content::masterMusic(even);
    EXPECT_NEAR(content::measure(even).rmsDb, content::kMusicRmsDb, 0.05);

    // A near-silent track with one loud moment: the peak decides the gain.
    Sound peaky = tone(200, 2.0, 0.0005);
    for (int64_t i = 100; i < 200; ++i) peaky.at(i, 0) = 0.5f;
    content::masterMusic(peaky);
    const content::Loudness l = content::measure(peaky);
    EXPECT_NEAR(l.peakDb, content::kPeakCeilingDb, 0.05);
    EXPECT_LT(l.rmsDb, content::kMusicRmsDb);
}

TEST(Mastering, SilenceIsTrimmedAndTheEndFadesOut) {
    Sound s(44100, 1, 44100);
    for (int64_t i = 10000; i < 20000; ++i) s.at(i, 0) = float(0.5 * std::sin(double(i)));
    const Sound t = content::trimSilence(s, -60, 0.01);
    EXPECT_NEAR(double(t.frames()), 10000 + 44, 2) << "the tone and a millisecond before it";
    EXPECT_EQ(t.at(t.frames() - 1, 0), 0) << "faded to nothing";
    EXPECT_TRUE(content::trimSilence(Sound(44100, 2, 1000), -60, 0.01).empty());
}

TEST(Sound, WavFilesRoundTripAndSixteenBitPcmIsRead) {
    const Sound original = tone(1000, 0.05, 0.7, 22050);
    const std::string path = tempPath("roundtrip.wav");
    ASSERT_TRUE(original.saveWav(path));
    Sound back;
    std::string error;
    ASSERT_TRUE(Sound::load(path, back, error)) << error;
    EXPECT_EQ(back.rate(), 22050);
    EXPECT_EQ(back.channels(), 2);
    EXPECT_EQ(back.samples(), original.samples());

    // 16-bit PCM, mono, with an unknown chunk before the data.
    std::string wav = "RIFF";
    auto put = [&](uint32_t v, int n) {
        for (int i = 0; i < n; ++i) wav += char((v >> (8 * i)) & 0xff);
    };
    put(4 + 24 + 12 + 8 + 4, 4);
    wav += "WAVEfmt ";
    put(16, 4), put(1, 2), put(1, 2), put(8000, 4), put(16000, 4), put(2, 2), put(16, 2);
    wav += "LIST";
    put(4, 4);
    wav += "abcd";
    wav += "data";
    put(4, 4), put(16384, 2), put(uint32_t(-32768) & 0xffff, 2);
    const std::string pcm = tempPath("pcm16.wav");
    std::ofstream(pcm, std::ios::binary) << wav;
    ASSERT_TRUE(Sound::load(pcm, back, error)) << error;
    ASSERT_EQ(back.frames(), 2);
    EXPECT_EQ(back.rate(), 8000);
    EXPECT_FLOAT_EQ(back.at(0, 0), 0.5f);
    EXPECT_FLOAT_EQ(back.at(1, 0), -1.0f);

    std::ofstream(pcm, std::ios::binary) << "not a sound";
    EXPECT_FALSE(Sound::load(pcm, back, error));
    EXPECT_EQ(error, "not a WAV file");
    EXPECT_FALSE(Sound::load(tempPath("missing.wav"), back, error));
    std::remove(path.c_str());
    std::remove(pcm.c_str());
}
