/*
 * Effect requests pass a per-frame filter and, when looped, a table of use counts before they
 * reach the audio device; music requests are compared with the last name asked for. Creation sets
 * both volumes from the switches, tells the observers, books update with the scheduler and
 * installs the hooks through which EventPlaySound plays and stops effects. The destructor takes
 * the booking and the hooks back. Switching sound or music off changes a volume and stops nothing.
 */
#include "framework/AudioEngine.h"

#include "engine/AudioDevice.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "framework/EventPlaySound.h"
#include "framework/xmlLoader.h"

void AudioEngine::onCreate() {
    const bool sound = isSoundEnabled();
    eng::AudioDevice::get().setEffectsVolume(sound ? kVolume : 0);
    SoundEnableChanged.pushevent(sound);
    const bool music = isMusicEnabled();
    eng::AudioDevice::get().setMusicVolume(music ? kVolume : 0);
    MusicEnableChanged.pushevent(music);
    eng::Director::getInstance().getScheduler().scheduleUpdate(this, 0, [this](float dt) { update(dt); });

    EventPlaySound::PlayEffect = [](const std::string& path, bool looped, float pan) {
        return AudioEngine::shared().playEffect(path, looped, pan);
    };
    EventPlaySound::StopEffect = [](int id) { AudioEngine::shared().stopEffect(id); };
}

AudioEngine::~AudioEngine() {
    eng::Director::getInstance().getScheduler().unscheduleUpdate(this);
    // With the hooks empty, an EventPlaySound stop that fires later skips its call and does not
    // ask for the shared instance again.
    EventPlaySound::PlayEffect = nullptr;
    EventPlaySound::StopEffect = nullptr;
}

void AudioEngine::soundEnabled(bool enabled) {
    eng::AudioDevice::get().setEffectsVolume(enabled ? kVolume : 0);
    SoundEnableChanged.pushevent(enabled);
}

void AudioEngine::musicEnabled(bool enabled) {
    eng::AudioDevice::get().setMusicVolume(enabled ? kVolume : 0);
    MusicEnableChanged.pushevent(enabled);
}

bool AudioEngine::isSoundEnabled() const { return !IsSoundEnabled || IsSoundEnabled(); }
bool AudioEngine::isMusicEnabled() const { return !IsMusicEnabled || IsMusicEnabled(); }

int AudioEngine::playEffect(const std::string& path, bool looped, float pan) {
    // Macros are expanded first, so two names for one file count as the same effect in the filter
    // and in loops_.
    const std::string file = xmlLoader::macros::parse(path);
    // A second request in the same frame, looped or not, gets -1 and adds no use, so that caller
    // has nothing to stop.
    if (!playedThisFrame_.insert(file).second) return -1;
    if (!eng::FileUtils::getInstance().isFileExist(file)) return -1;
    eng::AudioBackend& player = eng::AudioDevice::get();
    if (!looped) return player.playEffect(file, false, 1.0f, pan, 1.0f);
    Loop& loop = loops_[file];
    // Two looped requests in different frames start the player once and leave uses at 2; the first
    // stop lowers it to 1 and the second silences the loop.
    if (loop.uses == 0) loop.id = player.playEffect(file, true, 1.0f, pan, 1.0f);
    ++loop.uses;
    return loop.id;
}

void AudioEngine::stopEffect(int id) {
    for (auto& [file, loop] : loops_) {
        // Entries stay in the map with their old id after the last stop. If a count of 0 were not
        // skipped, a match on that id would take it to -1 and return without stopping the sound.
        if (loop.id != id || loop.uses == 0) continue;
        if (--loop.uses == 0) eng::AudioDevice::get().stopEffect(id);
        return;
    }
    eng::AudioDevice::get().stopEffect(id);
}

void AudioEngine::pauseEffect(int id) { eng::AudioDevice::get().pauseEffect(id); }
void AudioEngine::resumeEffect(int id) { eng::AudioDevice::get().resumeEffect(id); }
void AudioEngine::pauseAllEffects() { eng::AudioDevice::get().pauseAllEffects(); }
void AudioEngine::resumeAllEffects() { eng::AudioDevice::get().resumeAllEffects(); }

void AudioEngine::playMusic(const std::string& path, bool loop) {
    if (path == currentMusic_) return;
    // The name is kept as passed, before macro expansion, so the comparison above works on the
    // same form.
    currentMusic_ = path;
    const std::string file = xmlLoader::macros::parse(path);
    eng::FileUtils& files = eng::FileUtils::getInstance();
    if (!files.isFileExist(file)) return;
    eng::AudioBackend& player = eng::AudioDevice::get();
    player.stopMusic(false);
    player.playMusic(files.fullPathForFilename(file), loop);
}

// The music is forgotten too: asking for it again afterwards starts it.
void AudioEngine::stopMusic() {
    currentMusic_.clear();
    eng::AudioDevice::get().stopMusic(false);
}

void AudioEngine::update(float) { playedThisFrame_.clear(); }

void AudioEngine::pauseMusic() { eng::AudioDevice::get().pauseMusic(); }

void AudioEngine::resumeMusic() { eng::AudioDevice::get().resumeMusic(); }
