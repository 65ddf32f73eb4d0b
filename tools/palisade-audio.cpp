// palisade-audio: the mastering and measuring steps of the sound build
// (content/Mastering.h).
//
//   palisade-audio music IN.wav OUT.wav INFO     one track from a FluidSynth
//       rendering: with "loop 1" in INFO (palisade-score --info) the loop
//       cut from the rendering's two passes, else the piece with its
//       trailing silence cut; then brought to the music level
//   palisade-audio effect IN.wav OUT.wav         an effect without leading
//       and trailing silence, brought to the effect level under the ceiling
//   palisade-audio report OUT.txt FILE...        one line per file: length,
//       RMS, peak, loudest 0.1 s, and for music (files under a "music"
//       folder) whether the loop's seam is clean
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>

#include "content/Mastering.h"
#include "content/Sound.h"

namespace {

bool readInfo(const std::string& path, std::map<std::string, std::string>& info) {
    std::ifstream in(path);
    if (!in) return false;
    std::string key, value;
    while (in >> key >> value) info[key] = value;
    return true;
}

bool load(const char* path, content::Sound& s) {
    std::string error;
    if (content::Sound::load(path, s, error)) return true;
    std::fprintf(stderr, "palisade-audio: %s: %s\n", path, error.c_str());
    return false;
}

bool save(const content::Sound& s, const char* path) {
    if (s.saveWav(path)) return true;
    std::fprintf(stderr, "palisade-audio: cannot write [%s]\n", path);
    return false;
}

int music(const char* in, const char* out, const char* infoPath) {
    std::map<std::string, std::string> info;
    content::Sound render;
    if (!readInfo(infoPath, info)) {
        std::fprintf(stderr, "palisade-audio: cannot read [%s]\n", infoPath);
        return 1;
    }
    if (!load(in, render)) return 1;
    content::Sound track;
    if (info["loop"] == "1") {
        const int64_t frames = std::atoll(info["loop_samples"].c_str());
        if (frames <= 0 || render.frames() < frames) {
            std::fprintf(stderr, "palisade-audio: %s holds %lld frames, less than one loop of %lld\n", in,
                         (long long)render.frames(), (long long)frames);
            return 1;
        }
        track = content::cutLoop(render, frames, int64_t(content::kSeamFadeSeconds * render.rate()));
    } else {
        track = content::trimSilence(render, -60, 0.2);
    }
    content::masterMusic(track);
    return save(track, out) ? 0 : 1;
}

int effect(const char* in, const char* out) {
    content::Sound s;
    if (!load(in, s)) return 1;
    s = content::trimSilence(s, -54, 0.01);
    if (s.empty()) {
        std::fprintf(stderr, "palisade-audio: %s is silent\n", in);
        return 1;
    }
    content::masterEffect(s);
    return save(s, out) ? 0 : 1;
}

int report(const char* outPath, int count, char** files) {
    std::string text = "# file seconds rms_db peak_db loudest_db [seam_jump usual_step edge_db seamless]\n";
    int failures = 0;
    for (int i = 0; i < count; ++i) {
        content::Sound s;
        if (!load(files[i], s)) {
            ++failures;
            continue;
        }
        const content::Loudness l = content::measure(s);
        std::string name = files[i];
        const size_t cut = name.find("/audio/");
        if (cut != std::string::npos) name = name.substr(cut + 1);
        char line[512];
        std::snprintf(line, sizeof line, "%s %.2f %.1f %.1f %.1f", name.c_str(), l.seconds, l.rmsDb, l.peakDb,
                      l.loudestDb);
        text += line;
        if (name.find("music/") != std::string::npos) {
            const content::Seam seam = content::measureSeam(s);
            std::snprintf(line, sizeof line, " %.4f %.4f %.1f %s", seam.jump, seam.usualStep, seam.edgeDb,
                          content::seamless(seam) ? "yes" : "no");
            text += line;
        }
        text += "\n";
    }
    std::ofstream out(outPath);
    out << text;
    if (!out.flush()) {
        std::fprintf(stderr, "palisade-audio: cannot write [%s]\n", outPath);
        return 1;
    }
    return failures ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "music" && argc == 5) return music(argv[2], argv[3], argv[4]);
    if (mode == "effect" && argc == 4) return effect(argv[2], argv[3]);
    if (mode == "report" && argc >= 3) return report(argv[2], argc - 3, argv + 3);
    std::fprintf(stderr,
                 "usage: palisade-audio music IN.wav OUT.wav INFO | effect IN.wav OUT.wav | report OUT.txt FILE...\n");
    return 2;
}
