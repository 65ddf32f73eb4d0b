#pragma once
// AudioDevice: holds the process's current audio backend. Until the
// platform installs a real one, a recording backend is used, so headless
// runs and tests can play sounds without a sound card.
#include <memory>

#include "engine/AudioBackend.h"

namespace eng {

class RecordingAudio;

class AudioDevice {
public:
    static AudioBackend& get();
    // Installs a backend (null: a fresh recording one); returns the old one.
    static std::unique_ptr<AudioBackend> set(std::unique_ptr<AudioBackend> backend);
    // The current backend when it is the recording one, else null.
    static RecordingAudio* recording();
};

}  // namespace eng
