/*
 * Checks the audio backends, both the one that only records calls and the SDL one that drives a
 * mixer. The recording tests follow effects and music through play, pause, resume and stop, and
 * confirm that the log and the effect table stay bounded. AudioDevice holds the current backend
 * for the whole process, so the test that swaps it puts the earlier one back. The SDL tests write
 * a WAV into the temp folder and play it on SDL's dummy driver. Only one SdlAudio can be open at a
 * time, so a backend must be destroyed before the next open can succeed.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/AudioDevice.h"
#include "engine/FileUtils.h"
#include "engine/RecordingAudio.h"
#include "engine/sdl/SdlAudio.h"

using namespace eng;

namespace {

TEST(AudioTest, RecordingBackendHandsOutIdsAndTracksTheirState) {
    RecordingAudio audio;
    // After the path come the loop flag, pitch, pan and gain, as the fields of the first recorded
    // call confirm.
    int a = audio.playEffect("sounds/hit.ogg", false, 1.5f, -0.5f, 0.7f);
    int b = audio.playEffect("sounds/fire.ogg", true, 1, 0, 1);
    int c = audio.playEffect("sounds/hit.ogg", false, 1, 0, 1);
    // Ids are positive and rise with each start, even when the same path is played again, so two
    // plays of one sound stay distinct.
    EXPECT_GT(a, 0);
    EXPECT_LT(a, b);
    EXPECT_LT(b, c);
    EXPECT_EQ(audio.getEffectPath(b), "sounds/fire.ogg");
    EXPECT_TRUE(audio.isEffectLooping(b));
    EXPECT_EQ(audio.playedEffects(), (std::vector<std::string>{"sounds/hit.ogg", "sounds/fire.ogg", "sounds/hit.ogg"}));
    const AudioCall& first = audio.calls().front();
    EXPECT_EQ(first.op, "playEffect");
    EXPECT_EQ(first.id, a);
    EXPECT_FALSE(first.flag);
    EXPECT_FLOAT_EQ(first.pitch, 1.5f);
    EXPECT_FLOAT_EQ(first.pan, -0.5f);
    EXPECT_FLOAT_EQ(first.gain, 0.7f);

    audio.pauseEffect(a);
    EXPECT_EQ(audio.getEffectState(a), EffectState::Paused);
    EXPECT_EQ(audio.getEffectState(b), EffectState::Playing);
    audio.resumeEffect(a);
    EXPECT_EQ(audio.getEffectState(a), EffectState::Playing);
    audio.stopEffect(c);
    EXPECT_EQ(audio.getEffectState(c), EffectState::Stopped);
    audio.resumeEffect(c);  // a stopped effect stays stopped
    EXPECT_EQ(audio.getEffectState(c), EffectState::Stopped);

    // Pause all pauses the playing ones; resume all resumes only those paused.
    audio.pauseAllEffects();
    EXPECT_EQ(audio.getEffectState(a), EffectState::Paused);
    EXPECT_EQ(audio.getEffectState(b), EffectState::Paused);
    // c was stopped earlier. If pausing all marked it paused, resuming all would bring it back to
    // life.
    EXPECT_EQ(audio.getEffectState(c), EffectState::Stopped);
    audio.resumeAllEffects();
    EXPECT_EQ(audio.getEffectState(b), EffectState::Playing);
    EXPECT_EQ(audio.getEffectState(c), EffectState::Stopped);
    // a and b are playing and c is stopped, which leaves two.
    EXPECT_EQ(audio.getActiveEffectCount(), 2u);

    // One-shots can be finished by a test; loops cannot end by themselves.
    audio.finishEffect(a);
    audio.finishEffect(b);
    EXPECT_EQ(audio.getEffectState(a), EffectState::Stopped);
    EXPECT_EQ(audio.getEffectState(b), EffectState::Playing);
    audio.stopAllEffects();
    EXPECT_EQ(audio.getActiveEffectCount(), 0u);

    // Unknown ids are ignored but recorded.
    audio.stopEffect(12345);
    EXPECT_EQ(audio.getEffectState(12345), EffectState::Unknown);
    EXPECT_EQ(audio.getEffectState(AudioBackend::kInvalidId), EffectState::Unknown);
    // The two are the stops of c and of 12345. stopAllEffects and finishEffect do not count under
    // this name.
    EXPECT_EQ(audio.countCalls("stopEffect"), 2u);
}

TEST(AudioTest, RecordingBackendMusicAndVolumes) {
    RecordingAudio audio;
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.playMusic("music/map.ogg", true);
    EXPECT_TRUE(audio.isMusicPlaying());
    EXPECT_EQ(audio.getMusicPath(), "music/map.ogg");
    EXPECT_TRUE(audio.isMusicLooping());
    audio.pauseMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
    EXPECT_TRUE(audio.isMusicPaused());
    audio.resumeMusic();
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.stopMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
    EXPECT_EQ(audio.getMusicPath(), "music/map.ogg");  // data kept
    // With true the music's data is released too, so the path becomes empty and the resume below
    // has nothing to start.
    audio.stopMusic(true);
    EXPECT_EQ(audio.getMusicPath(), "");
    audio.resumeMusic();  // nothing to resume
    EXPECT_FALSE(audio.isMusicPlaying());

    audio.setMusicVolume(1.7f);
    // Volumes are clamped to 0..1: 1.7 is stored as 1, and -1 below as 0.
    EXPECT_FLOAT_EQ(audio.getMusicVolume(), 1);
    audio.setEffectsVolume(-1);
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 0);
    audio.setEffectsVolume(0.8f);
    EXPECT_FLOAT_EQ(audio.calls().back().volume, 0.8f);
    audio.preloadEffect("sounds/hit.ogg");
    EXPECT_EQ(audio.calls().back().op, "preloadEffect");
    EXPECT_EQ(audio.calls().back().path, "sounds/hit.ogg");
}

TEST(AudioTest, RecordingBackendStaysBoundedOverALongRun) {
    RecordingAudio audio;
    // The loop starts before the one-shots, so dropping effects purely by age would lose it first.
    const int looping = audio.playEffect("rain.ogg", true, 1, 0, 1);
    int last = 0;
    for (int i = 0; i < 100000; ++i) last = audio.playEffect("hit.ogg", false, 1, 0, 1);
    EXPECT_LE(audio.calls().size(), RecordingAudio::kMaxCalls);
    EXPECT_EQ(audio.calls().back().id, last);  // the newest calls are the ones kept
    // No one-shot is ever finished here, so without a limit the active count would reach 100001.
    EXPECT_LE(audio.getActiveEffectCount(), RecordingAudio::kMaxEffects);
    EXPECT_EQ(audio.getEffectState(looping), EffectState::Playing);  // a loop is never forgotten
    EXPECT_EQ(audio.getEffectState(last), EffectState::Playing);
    // With ids counting up from 1 the loop has id 1, and id 2 is the first one-shot, dropped long
    // ago and now reported like an id never given out.
    EXPECT_EQ(audio.getEffectState(2), EffectState::Unknown);
}

TEST(AudioTest, DeviceHoldsTheCurrentBackend) {
    ASSERT_TRUE(AudioDevice::recording());  // the default
    auto& before = AudioDevice::get();
    int id = before.playEffect("x.ogg", false, 1, 0, 1);
    EXPECT_EQ(AudioDevice::recording()->getEffectPath(id), "x.ogg");

    auto mine = std::make_unique<RecordingAudio>();
    // set() takes ownership, so a plain pointer is kept for comparing and reading.
    RecordingAudio* raw = mine.get();
    // The replaced backend is handed back to the caller. Holding it in old keeps the reference
    // before valid until it is installed again.
    auto old = AudioDevice::set(std::move(mine));
    EXPECT_EQ(&AudioDevice::get(), raw);
    AudioDevice::get().playMusic("m.ogg", false);
    EXPECT_EQ(raw->getMusicPath(), "m.ogg");
    // The result is discarded, which destroys the test's own backend. raw dangles from here on and
    // must not be used.
    AudioDevice::set(std::move(old));
    EXPECT_EQ(&AudioDevice::get(), &before);

    // Setting null installs a fresh recording backend, never none.
    auto previous = AudioDevice::set(nullptr);
    ASSERT_TRUE(AudioDevice::recording());
    EXPECT_TRUE(AudioDevice::recording()->calls().empty());
    AudioDevice::set(std::move(previous));
}

// A 16-bit mono sine WAV of `seconds`, written into the temp folder.
std::string writeSineWav(const std::string& name, float seconds) {
    const int rate = 22050;
    // Two seconds give 44100 frames. With 2 bytes each, that is 88200 bytes of samples.
    const auto frames = uint32_t(seconds * rate);
    std::string path = (std::filesystem::temp_directory_path() / name).string();
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size counts what follows this field: 4 bytes for WAVE, 24 for the format chunk with
    // its header, 8 for the data chunk's header, then the samples. For two seconds that is 36 +
    // 88200 = 88236.
    u32(36 + frames * 2);
    out.write("WAVEfmt ", 8);
    // The format chunk's body is the 16 bytes written by the next six calls, so their order and
    // widths must not change.
    u32(16);
    u16(1);  // PCM
    u16(1);
    u32(rate);
    // Bytes per second: 22050 frames of 2 bytes make 44100. The 2 that follows is the size of one
    // frame, and 16 the bits per sample.
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(frames * 2);
    // The sample goes through int16_t first because converting a negative double straight to an
    // unsigned type is undefined. The second cast keeps the bits, so -1 is written as 0xFFFF. A
    // peak of 8000 stays well inside the 16-bit range.
    for (uint32_t i = 0; i < frames; ++i) u16(uint16_t(int16_t(8000 * std::sin(i * 2 * 3.14159 * 440 / rate))));
    return path;
}

// Prepares the driver and the file roots for the SDL tests. FileUtils is shared by the whole
// process, so the overlay root is saved before each test and put back after it.
struct SdlAudioTest : ::testing::Test {
    void SetUp() override {
        // Tests run with SDL_AUDIODRIVER=dummy; keep that when run by hand too.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        // The generated sounds are read from the temp folder, as an overlay.
        oldOverlay_ = FileUtils::getInstance().getOverlayRoot();
        // File utilities refuse full paths outside the game's folders, so without this the
        // generated WAV could not be read.
        FileUtils::getInstance().setOverlayRoot(std::filesystem::temp_directory_path().string());
    }
    void TearDown() override { FileUtils::getInstance().setOverlayRoot(oldOverlay_); }

private:
    std::string oldOverlay_;
};

TEST_F(SdlAudioTest, PlaysEffectsAndMusicOnTheDummyDevice) {
    // Four is the number of mixer channels, and so the most effects that can sound at once.
    auto audio = SdlAudio::open(4);
    ASSERT_TRUE(audio) << SDL_GetError();
    EXPECT_FALSE(SdlAudio::open(4)) << "the mixer is process-wide";

    // Two seconds is long enough that the one-shot should not run out during the state checks
    // below.
    std::string wav = writeSineWav("palisade-audio-test.wav", 2.0f);
    int id = audio->playEffect(wav, false, 1, 0, 1);
    ASSERT_GT(id, 0);
    EXPECT_EQ(audio->getEffectState(id), EffectState::Playing);
    audio->pauseEffect(id);
    EXPECT_EQ(audio->getEffectState(id), EffectState::Paused);
    audio->resumeEffect(id);
    EXPECT_EQ(audio->getEffectState(id), EffectState::Playing);

    // Pitch, pan and gain: a resampled copy plays with its own id.
    int shifted = audio->playEffect(wav, true, 1.5f, -0.75f, 0.5f);
    ASSERT_GT(shifted, id);
    EXPECT_EQ(audio->getEffectState(shifted), EffectState::Playing);
    audio->pauseAllEffects();
    EXPECT_EQ(audio->getEffectState(id), EffectState::Paused);
    EXPECT_EQ(audio->getEffectState(shifted), EffectState::Paused);
    audio->resumeAllEffects();
    EXPECT_EQ(audio->getEffectState(shifted), EffectState::Playing);
    audio->stopEffect(id);
    EXPECT_EQ(audio->getEffectState(id), EffectState::Stopped);
    EXPECT_EQ(audio->getEffectState(shifted), EffectState::Playing);
    audio->stopEffect(id);  // again: ignored

    // OGG, as the game's sounds are.
    const std::string ogg = std::string(PALISADE_FIXTURES) + "/audio/beep.ogg";
    int beep = audio->playEffect(ogg, false, 0.8f, 0.3f, 1);
    EXPECT_GT(beep, shifted);

    // All four channels busy: nothing starts, nothing breaks.
    audio->playEffect(wav, true, 1, 0, 1);
    audio->playEffect(wav, true, 1, 0, 1);
    // The shifted loop, the beep and the two loops just started hold the four channels, while the
    // first effect's channel was freed by its stop. This needs the beep to be still sounding here.
    EXPECT_EQ(audio->playEffect(wav, false, 1, 0, 1), AudioBackend::kInvalidId);
    audio->stopAllEffects();
    EXPECT_EQ(audio->getEffectState(shifted), EffectState::Stopped);
    EXPECT_GT(audio->playEffect(wav, false, 1, 0, 1), 0);  // a channel is free again

    EXPECT_EQ(audio->playEffect("no/such/sound.ogg", false, 1, 0, 1), AudioBackend::kInvalidId);
    EXPECT_EQ(audio->getEffectState(999), EffectState::Unknown);

    audio->setEffectsVolume(0.5f);
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 0.5f);

    audio->playMusic(ogg, true);
    EXPECT_TRUE(audio->isMusicPlaying());
    audio->pauseMusic();
    EXPECT_FALSE(audio->isMusicPlaying());
    audio->resumeMusic();
    EXPECT_TRUE(audio->isMusicPlaying());
    audio->setMusicVolume(0.25f);
    EXPECT_FLOAT_EQ(audio->getMusicVolume(), 0.25f);
    audio->stopMusic();
    EXPECT_FALSE(audio->isMusicPlaying());
    // The music was stopped above, so this shows that a file that cannot be found starts nothing.
    audio->playMusic("no/such/music.ogg", true);
    EXPECT_FALSE(audio->isMusicPlaying());
    audio->playMusic(wav, false);
    EXPECT_TRUE(audio->isMusicPlaying());

    // Destroying the backend closes the process-wide mixer. It must come before the reopening
    // below, which would otherwise fail as the second open did at the start.
    audio.reset();
    std::filesystem::remove(wav);
    // Closed: the device can be opened again.
    EXPECT_TRUE(SdlAudio::open(2));
}

TEST_F(SdlAudioTest, FallsBackToRecordingWithoutADeviceThatPlays) {
    // SetUp has made sure the variable is set, so getenv does not return null, which a std::string
    // cannot be built from.
    const std::string saved = getenv("SDL_AUDIODRIVER");
    // No such driver, and the dummy one that takes every sample and plays none.
    for (const char* driver : {"no-such-driver", "dummy"}) {
        setenv("SDL_AUDIODRIVER", driver, 1);
        auto backend = SdlAudio::openOrRecord();
        // Put back before the first assertion, since a failing ASSERT returns at once and would
        // leave the wrong driver for later tests.
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
        ASSERT_TRUE(backend) << driver;
        // openOrRecord returns the general backend type, so the cast is what proves that the
        // recording one was chosen.
        auto* recording = dynamic_cast<RecordingAudio*>(backend.get());
        ASSERT_TRUE(recording) << driver;
        EXPECT_GT(backend->playEffect("sounds/hit.ogg", false, 1, 0, 1), 0);
        EXPECT_EQ(recording->playedEffects().size(), 1u);
    }
    // The device is free again for a backend that plays.
    EXPECT_TRUE(SdlAudio::open(2));
}

}  // namespace
