/*
 * Keeps one process-wide audio backend, created as a recording one on first use and replaced as a
 * whole by set().
 */
#include "engine/AudioDevice.h"

#include "engine/RecordingAudio.h"

namespace eng {

namespace {
std::unique_ptr<AudioBackend>& current() {
    static std::unique_ptr<AudioBackend> backend = std::make_unique<RecordingAudio>();
    return backend;
}
}  // namespace

AudioBackend& AudioDevice::get() { return *current(); }

std::unique_ptr<AudioBackend> AudioDevice::set(std::unique_ptr<AudioBackend> backend) {
    if (!backend) backend = std::make_unique<RecordingAudio>();
    // After the swap, backend holds the old one, so returning it hands its ownership to the
    // caller.
    std::swap(current(), backend);
    return backend;
}

RecordingAudio* AudioDevice::recording() { return dynamic_cast<RecordingAudio*>(current().get()); }

}  // namespace eng
