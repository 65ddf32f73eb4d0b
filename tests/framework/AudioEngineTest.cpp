// AudioEngine over the recording backend: one start per file and frame,
// shared looped effects, music that does not restart, the switches and
// their observers, and the sound event of layouts.
#include "WidgetTestSupport.h"

#include "framework/EventPlaySound.h"

namespace {

class AudioEngineTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        // Gives the click sound two spellings, the macro and the plain path, which the engine has
        // to treat as one file.
        xmlLoader::macros::set("sound_click", "audio/click.ogg");
    }
};

TEST_F(AudioEngineTest, AnEffectStartsOncePerFrame) {
    AudioEngine& sound = AudioEngine::shared();
    const int first = sound.playEffect("##sound_click##");
    EXPECT_GT(first, 0);
    // The refused request returns -1 and, as the list below shows, never reaches the backend.
    EXPECT_EQ(sound.playEffect("audio/click.ogg"), -1);  // the same file after expansion
    EXPECT_GT(sound.playEffect2("audio/fire.ogg"), 0);
    EXPECT_EQ(audio().playedEffects(), (std::vector<std::string>{"audio/click.ogg", "audio/fire.ogg"}));
    // The last call is the fire effect, started with defaults: not looped, normal pitch, centred,
    // full gain.
    const eng::AudioCall& call = audio().calls().back();
    EXPECT_FALSE(call.flag);
    EXPECT_FLOAT_EQ(call.pitch, 1.0f);
    EXPECT_FLOAT_EQ(call.pan, 0.0f);
    EXPECT_FLOAT_EQ(call.gain, 1.0f);

    // A new frame lifts the limit, so the same file may start again under a new, higher id.
    frames(1);
    EXPECT_GT(sound.playEffect("##sound_click##"), first);
    EXPECT_EQ(audio().countCalls("playEffect"), 3u);
}

TEST_F(AudioEngineTest, AMissingFileStartsNothing) {
    EXPECT_EQ(AudioEngine::shared().playEffect("audio/none.ogg"), -1);
    // An undefined macro leads to no file, and asking for a loop makes no difference.
    EXPECT_EQ(AudioEngine::shared().playEffect("##undefined_sound##", true), -1);
    EXPECT_EQ(audio().countCalls("playEffect"), 0u);
}

TEST_F(AudioEngineTest, LoopedEffectsAreSharedUntilTheLastUserStops) {
    AudioEngine& sound = AudioEngine::shared();
    const int a = sound.playEffect("audio/fire.ogg", true);
    // Moving on a frame keeps the once-per-frame rule out of play, so the shared id below can only
    // come from the sharing of loops.
    frames(1);
    const int b = sound.playEffect("audio/fire.ogg", true);
    EXPECT_EQ(a, b);
    EXPECT_EQ(audio().countCalls("playEffect"), 1u);
    EXPECT_TRUE(audio().isEffectLooping(a));

    sound.stopEffect(a);
    // Two requests need two stops: after the first, one user is left and the effect goes on.
    EXPECT_EQ(audio().getEffectState(a), eng::EffectState::Playing);
    sound.stopEffect(b);
    EXPECT_EQ(audio().getEffectState(a), eng::EffectState::Stopped);
    // A stop too many is harmless; the next request starts a new instance.
    sound.stopEffect(a);
    frames(1);
    const int c = sound.playEffect("audio/fire.ogg", true);
    EXPECT_NE(c, a);
    EXPECT_EQ(audio().getEffectState(c), eng::EffectState::Playing);

    // One-shot ids stop at once.
    frames(1);
    const int once = sound.playEffect("audio/click.ogg");
    sound.stopEffect(once);
    EXPECT_EQ(audio().getEffectState(once), eng::EffectState::Stopped);
}

TEST_F(AudioEngineTest, MusicAskedForAgainKeepsPlaying) {
    AudioEngine& sound = AudioEngine::shared();
    xmlLoader::macros::set("music_map", "audio/theme.ogg");
    sound.playMusic("##music_map##", true);
    // The backend is given the resolved path, not the name that was asked for.
    const std::string full = eng::FileUtils::getInstance().fullPathForFilename("audio/theme.ogg");
    EXPECT_EQ(audio().getMusicPath(), full);
    EXPECT_TRUE(audio().isMusicLooping());
    // Starting music may itself call stopMusic, so the count is compared with this one and not
    // with zero.
    const auto stopsBefore = audio().countCalls("stopMusic");
    sound.playMusic("##music_map##", true);
    EXPECT_EQ(audio().countCalls("playMusic"), 1u);
    EXPECT_EQ(audio().countCalls("stopMusic"), stopsBefore);
    // The stop keeps the data; asked for again afterwards, the music starts.
    sound.stopMusic();
    EXPECT_FALSE(audio().calls().back().flag);
    EXPECT_FALSE(audio().isMusicPlaying());
    sound.playMusic("##music_map##", true);
    EXPECT_TRUE(audio().isMusicPlaying());
    // A missing file is silent, and the music playing goes on.
    sound.playMusic("audio/none.ogg", false);
    EXPECT_TRUE(audio().isMusicPlaying());
    // The failed request has not replaced the current path either.
    EXPECT_EQ(audio().getMusicPath(), full);
}

TEST_F(AudioEngineTest, SwitchesSetTheVolumesAndTellTheirObservers) {
    std::vector<std::string> heard;
    // The observers must be in place before shared() is first called, since creating the engine
    // already reports both switches. They hold heard by reference, so they are removed under the
    // same key 0 before the test ends.
    AudioEngine::SoundEnableChanged.add(0, [&](bool on) { heard.push_back(std::string("sound ") + (on ? "on" : "off")); });
    AudioEngine::MusicEnableChanged.add(0, [&](bool on) { heard.push_back(std::string("music ") + (on ? "on" : "off")); });
    // Decides the starting state of the music, which is why the first report says "music off".
    AudioEngine::IsMusicEnabled = [] { return false; };
    AudioEngine& sound = AudioEngine::shared();
    EXPECT_EQ(heard, (std::vector<std::string>{"sound on", "music off"}));
    // A switch that is on means volume 0.8 and one that is off means 0.
    EXPECT_FLOAT_EQ(audio().getEffectsVolume(), 0.8f);
    EXPECT_FLOAT_EQ(audio().getMusicVolume(), 0.0f);
    EXPECT_TRUE(sound.isSoundEnabled());
    EXPECT_FALSE(sound.isMusicEnabled());

    sound.soundEnabled(false);
    sound.musicEnabled(true);
    EXPECT_FLOAT_EQ(audio().getEffectsVolume(), 0.0f);
    EXPECT_FLOAT_EQ(audio().getMusicVolume(), 0.8f);
    EXPECT_EQ(heard.back(), "music on");
    // With music off, music still plays, at volume 0.
    sound.musicEnabled(false);
    sound.playMusic("audio/theme.ogg", true);
    EXPECT_TRUE(audio().isMusicPlaying());
    AudioEngine::SoundEnableChanged.remove(0);
    AudioEngine::MusicEnableChanged.remove(0);
}

TEST_F(AudioEngineTest, TheSoundEventOfLayoutsPlaysThroughIt) {
    // The event does not create the engine itself: once the engine is destroyed below, executing
    // it again plays nothing.
    AudioEngine::shared();
    auto event = EventPlaySound::create();
    event->setParam("sound", "##sound_click##");
    // Parameters arrive as text, and this one reaches the backend as the number -0.5.
    event->setParam("panoram", "-0.5");
    event->execute(nullptr);
    ASSERT_EQ(audio().playedEffects(), (std::vector<std::string>{"audio/click.ogg"}));
    EXPECT_FLOAT_EQ(audio().calls().back().pan, -0.5f);
    AudioEngine::destroy();
    // Without a new frame, the second silence could be put down to the once-per-frame rule instead
    // of the absent engine.
    frames(1);
    event->execute(nullptr);
    EXPECT_EQ(audio().countCalls("playEffect"), 1u);
}

}  // namespace
