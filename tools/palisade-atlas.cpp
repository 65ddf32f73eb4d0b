// palisade-atlas: packs named PNG pictures into one atlas texture and its
// descriptor.
//
//   palisade-atlas OUT.plist OUT.png [--padding N] [--max N] [--npot] NAME=FILE.png ...
//
// NAME is the frame name ("gamescene/icon_gold.png"); the descriptor names
// the texture by its file name, next to the descriptor.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "content/AtlasPacker.h"

// Reads options and loads the pictures in a single pass over the arguments, so a bad argument or
// unreadable picture ends the run before either output is touched. Packing starts only once the
// whole list is known, so options count wherever they stand among the pictures. Exit code 2 means
// a bad command line, 1 a failed read, packing or write.
int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: palisade-atlas OUT.plist OUT.png [--padding N] [--max N] [--npot] NAME=FILE...\n");
        return 2;
    }
    const std::string descriptorPath = argv[1], texturePath = argv[2];
    content::AtlasOptions options;
    std::vector<content::AtlasInput> inputs;
    for (int i = 3; i < argc; ++i) {
        std::string arg = argv[i];
        // A value flag given last, with nothing after it, falls through to the NAME=FILE check and
        // is rejected there.
        if (arg == "--padding" && i + 1 < argc) { options.padding = std::atoi(argv[++i]); continue; }
        if (arg == "--max" && i + 1 < argc) { options.maxSide = std::atoi(argv[++i]); continue; }
        if (arg == "--npot") { options.powerOfTwo = false; continue; }
        // The first '=' splits, so a file path may contain more of them: "a=b=c.png" is frame "a"
        // from "b=c.png".
        size_t eq = arg.find('=');
        if (eq == std::string::npos || eq == 0) {
            std::fprintf(stderr, "palisade-atlas: expected NAME=FILE, got [%s]\n", arg.c_str());
            return 2;
        }
        content::AtlasInput in{arg.substr(0, eq), content::Image::load(arg.substr(eq + 1))};
        if (in.image.empty()) {
            std::fprintf(stderr, "palisade-atlas: cannot read picture [%s]\n", arg.substr(eq + 1).c_str());
            return 1;
        }
        inputs.push_back(std::move(in));
    }
    content::Atlas atlas = content::packAtlas(inputs, options);
    if (!atlas.ok()) {
        std::fprintf(stderr, "palisade-atlas: %zu pictures do not fit %dx%d\n", inputs.size(), options.maxSide,
                     options.maxSide);
        return 1;
    }
    // Without a slash, npos + 1 wraps to 0 and the whole path is kept; "out/ui.png" gives
    // "ui.png".
    std::string textureName = texturePath.substr(texturePath.find_last_of('/') + 1);
    // Written before the descriptor, so a failure here leaves any existing descriptor as it was.
    if (!atlas.texture.savePng(texturePath)) {
        std::fprintf(stderr, "palisade-atlas: cannot write [%s]\n", texturePath.c_str());
        return 1;
    }
    std::ofstream out(descriptorPath, std::ios::binary);
    out << content::atlasDescriptor(atlas, textureName);
    // A failed open also sets the stream's fail state, so this one test covers it too.
    if (!out) {
        std::fprintf(stderr, "palisade-atlas: cannot write [%s]\n", descriptorPath.c_str());
        return 1;
    }
    return 0;
}
