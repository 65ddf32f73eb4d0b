/*
 * Stands in for real sound output by logging calls and tracking the state they would lead to. Each
 * play, pause, resume, stop, volume or preload operation adds an AudioCall to calls_, even when
 * its effect id is unknown and nothing else changes. What does change goes into effects_ or the
 * music fields, and the queries read those stores back. Both stores are trimmed: the log as it is
 * written, the effect table just before a new effect enters it.
 */
#include "engine/RecordingAudio.h"

#include <algorithm>

namespace eng {

namespace {
AudioCall call(std::string op, std::string path = {}, int id = AudioBackend::kInvalidId, bool flag = false) {
    AudioCall c;
    c.op = std::move(op);
    c.path = std::move(path);
    c.id = id;
    c.flag = flag;
    return c;
}
}  // namespace

// At 4096 entries the oldest 2048 go in one step, so the costly erase at the front happens rarely.
// After the push the log then holds 2049.
void RecordingAudio::record(AudioCall c) {
    if (calls_.size() >= kMaxCalls) calls_.erase(calls_.begin(), calls_.begin() + std::ptrdiff_t(kMaxCalls / 2));
    calls_.push_back(std::move(c));
}

// Ids only grow, so walking the map in key order meets the oldest effects first. At 1024 entries
// it erases until 512 remain, passing over loops that are playing or paused. A one-shot can be
// forgotten even while its state is Playing.
void RecordingAudio::forgetOldEffects() {
    if (effects_.size() < kMaxEffects) return;
    for (auto it = effects_.begin(); it != effects_.end() && effects_.size() > kMaxEffects / 2;) {
        const bool keeps = it->second.loop && it->second.state != EffectState::Stopped;
        it = keeps ? std::next(it) : effects_.erase(it);
    }
}

int RecordingAudio::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) {
    forgetOldEffects();
    int id = nextId_++;
    effects_[id] = Effect{path, loop, EffectState::Playing};
    AudioCall c = call("playEffect", path, id, loop);
    c.pitch = pitch;
    c.pan = pan;
    c.gain = gain;
    record(c);
    return id;
}

RecordingAudio::Effect* RecordingAudio::find(int id) {
    auto it = effects_.find(id);
    return it == effects_.end() ? nullptr : &it->second;
}

void RecordingAudio::pauseEffect(int id) {
    record(call("pauseEffect", std::string(), id));
    // Only a playing effect can become paused, and resumeEffect accepts only a paused one, so a
    // stopped effect stays stopped.
    if (Effect* e = find(id); e && e->state == EffectState::Playing) e->state = EffectState::Paused;
}

void RecordingAudio::resumeEffect(int id) {
    record(call("resumeEffect", std::string(), id));
    if (Effect* e = find(id); e && e->state == EffectState::Paused) e->state = EffectState::Playing;
}

void RecordingAudio::stopEffect(int id) {
    record(call("stopEffect", std::string(), id));
    // The entry stays in the table, so the id reads Stopped until forgetOldEffects drops it, and
    // Unknown after that.
    if (Effect* e = find(id)) e->state = EffectState::Stopped;
}

void RecordingAudio::pauseAllEffects() {
    record(call("pauseAllEffects"));
    for (auto& [id, e] : effects_)
        if (e.state == EffectState::Playing) e.state = EffectState::Paused;
}

void RecordingAudio::resumeAllEffects() {
    record(call("resumeAllEffects"));
    for (auto& [id, e] : effects_)
        if (e.state == EffectState::Paused) e.state = EffectState::Playing;
}

void RecordingAudio::stopAllEffects() {
    record(call("stopAllEffects"));
    for (auto& [id, e] : effects_) e.state = EffectState::Stopped;
}

EffectState RecordingAudio::getEffectState(int id) const {
    auto it = effects_.find(id);
    return it == effects_.end() ? EffectState::Unknown : it->second.state;
}

void RecordingAudio::setEffectsVolume(float volume) {
    // The clamped value is what gets logged: asking for 1.5 records 1.0.
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
    AudioCall c = call("setEffectsVolume");
    c.volume = effectsVolume_;
    record(c);
}

void RecordingAudio::preloadEffect(const std::string& path) { record(call("preloadEffect", path)); }

void RecordingAudio::playMusic(const std::string& path, bool loop) {
    record(call("playMusic", path, kInvalidId, loop));
    musicPath_ = path;
    musicLoop_ = loop;
    // An empty path is logged but leaves nothing playing.
    musicPlaying_ = !path.empty();
    musicPaused_ = false;
}

void RecordingAudio::stopMusic(bool releaseData) {
    record(call("stopMusic", std::string(), kInvalidId, releaseData));
    musicPlaying_ = false;
    musicPaused_ = false;
    if (releaseData) musicPath_.clear();
}

void RecordingAudio::pauseMusic() {
    record(call("pauseMusic"));
    if (musicPlaying_) musicPaused_ = true;
}

void RecordingAudio::resumeMusic() {
    record(call("resumeMusic"));
    // Clearing only the pause flag means a resume after stopMusic doesn't restart the track.
    musicPaused_ = false;
}

void RecordingAudio::setMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    AudioCall c = call("setMusicVolume");
    c.volume = musicVolume_;
    record(c);
}

size_t RecordingAudio::countCalls(const std::string& op) const {
    return size_t(std::count_if(calls_.begin(), calls_.end(), [&](const AudioCall& c) { return c.op == op; }));
}

// Covers only the calls still in the log, so starts already dropped by record are missing.
std::vector<std::string> RecordingAudio::playedEffects() const {
    std::vector<std::string> out;
    for (const auto& c : calls_)
        if (c.op == "playEffect") out.push_back(c.path);
    return out;
}

std::string RecordingAudio::getEffectPath(int id) const {
    auto it = effects_.find(id);
    return it == effects_.end() ? std::string() : it->second.path;
}

bool RecordingAudio::isEffectLooping(int id) const {
    auto it = effects_.find(id);
    return it != effects_.end() && it->second.loop;
}

size_t RecordingAudio::getActiveEffectCount() const {
    return size_t(std::count_if(effects_.begin(), effects_.end(), [](const auto& kv) {
        return kv.second.state == EffectState::Playing || kv.second.state == EffectState::Paused;
    }));
}

// Not logged, since the effect ends by itself rather than by a call. Loops are left alone because
// they have no end.
void RecordingAudio::finishEffect(int id) {
    if (Effect* e = find(id); e && !e->loop) e->state = EffectState::Stopped;
}

}  // namespace eng
