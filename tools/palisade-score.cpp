// palisade-score: writes a standard MIDI file from a text score (the format
// is described in content/Score.h), for FluidSynth to render at build time.
//
//   palisade-score SCORE OUT.mid [--layer NAME]... [--info OUT.txt]
//                  [--tail SECONDS] [--rate HZ]
//
// A looping score is written twice in a row (the second pass is the one the
// game plays, see palisade-audio); every score gets a tail of silence
// (default 3 s) for its last notes to ring out. --info writes what the
// mastering step needs, one "key value" a line:
//   loop 1
//   loop_samples 4410000      (one pass at the rate, 44100 by default)
//   seconds 100.0
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "content/MidiFile.h"
#include "content/Score.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: palisade-score SCORE OUT.mid [--layer NAME]... [--info OUT.txt] [--tail SECONDS]"
                             " [--rate HZ]\n");
        return 2;
    }
    content::MidiOptions options;
    std::string infoPath;
    double tail = 3.0;
    int rate = 44100;
    for (int i = 3; i + 1 < argc; i += 2) {
        const std::string flag = argv[i], value = argv[i + 1];
        if (flag == "--layer") options.layers.push_back(value);
        else if (flag == "--info") infoPath = value;
        else if (flag == "--tail") tail = std::atof(value.c_str());
        else if (flag == "--rate") rate = std::atoi(value.c_str());
        else {
            std::fprintf(stderr, "palisade-score: unknown flag [%s]\n", flag.c_str());
            return 2;
        }
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "palisade-score: cannot read [%s]\n", argv[1]);
        return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();
    content::Score score;
    std::string error;
    if (!content::parseScore(text.str(), score, error)) {
        std::fprintf(stderr, "%s: %s\n", argv[1], error.c_str());
        return 1;
    }
    options.passes = score.loop ? 2 : 1;
    options.tailTicks = int64_t(tail * 1e6 / score.microsecondsPerQuarter() * content::Score::kTicksPerQuarter);
    const std::string bytes = content::midiBytes(score, options, error);
    if (bytes.empty()) {
        std::fprintf(stderr, "%s: %s\n", argv[1], error.c_str());
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary);
    out << bytes;
    if (!out.flush()) {
        std::fprintf(stderr, "palisade-score: cannot write [%s]\n", argv[2]);
        return 1;
    }
    if (!infoPath.empty()) {
        std::ofstream info(infoPath);
        info << "loop " << (score.loop ? 1 : 0) << "\n"
             << "loop_samples " << score.samplesAt(score.length, rate) << "\n"
             << "seconds " << score.secondsAt(score.length) << "\n";
        if (!info.flush()) {
            std::fprintf(stderr, "palisade-score: cannot write [%s]\n", infoPath.c_str());
            return 1;
        }
    }
    return 0;
}
