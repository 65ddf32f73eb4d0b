// palisade-mapgen: draws a level's battlefield background (as SVG) from its
// level file, on the ground of the level's region ("region" on the level's
// root: meadow, desert or snow) unless --ground says otherwise.
//
//   palisade-mapgen LEVEL.xml OUT.svg [--ground grass|sand|snow] [--seed N] [--size WxH]
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "content/MapBackground.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: palisade-mapgen LEVEL.xml OUT.svg [--ground grass|sand|snow] [--seed N] [--size WxH]\n");
        return 2;
    }
    content::MapOptions options;
    for (int i = 3; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--ground" && i + 1 < argc) {
            options.ground = argv[++i];
        } else if (arg == "--seed" && i + 1 < argc) {
            options.seed = uint32_t(std::strtoul(argv[++i], nullptr, 10));
        } else if (arg == "--size" && i + 1 < argc) {
            std::string v = argv[++i];
            size_t x = v.find('x');
            if (x != std::string::npos) {
                options.width = std::atoi(v.substr(0, x).c_str());
                options.height = std::atoi(v.substr(x + 1).c_str());
            }
        } else {
            std::fprintf(stderr, "palisade-mapgen: unknown argument [%s]\n", arg.c_str());
            return 2;
        }
    }
    content::LevelGeometry level;
    uint32_t hash = 0;
    if (!content::readLevelGeometry(argv[1], level, hash)) {
        std::fprintf(stderr, "palisade-mapgen: cannot read level file [%s]\n", argv[1]);
        return 1;
    }
    if (options.seed == 0) options.seed = hash;
    std::ofstream out(argv[2], std::ios::binary);
    out << content::mapSvg(content::planMap(level, options));
    return out ? 0 : 1;
}
