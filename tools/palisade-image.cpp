// palisade-image: small picture steps of the content build.
//
//   palisade-image jpg IN.png OUT.jpg [QUALITY]   re-encode as JPEG (no alpha)
//   palisade-image slice9 IN.png OUTPREFIX        cut into a 3 x 3 grid of equal
//                                                 pieces OUTPREFIX1.png ... 9.png,
//                                                 row by row from the top left
#include <cstdio>
#include <cstdlib>
#include <string>

#include "content/Image.h"

int main(int argc, char** argv) {
    std::string mode = argc > 1 ? argv[1] : "";
    if ((mode != "jpg" && mode != "slice9") || argc < 4) {
        std::fprintf(stderr, "usage: palisade-image jpg IN.png OUT.jpg [QUALITY] | slice9 IN.png OUTPREFIX\n");
        return 2;
    }
    content::Image in = content::Image::load(argv[2]);
    if (in.empty()) {
        std::fprintf(stderr, "palisade-image: cannot read picture [%s]\n", argv[2]);
        return 1;
    }
    if (mode == "jpg") {
        int quality = argc > 4 ? std::atoi(argv[4]) : 88;
        return in.saveJpg(argv[3], quality) ? 0 : 1;
    }
    if (in.width() % 3 != 0 || in.height() % 3 != 0) {
        std::fprintf(stderr, "palisade-image: [%s] is %dx%d; nine pieces need sides divisible by 3\n", argv[2],
                     in.width(), in.height());
        return 1;
    }
    const int w = in.width() / 3, h = in.height() / 3;
    for (int i = 0; i < 9; ++i) {
        content::Image piece = in.crop({(i % 3) * w, (i / 3) * h, w, h});
        std::string path = std::string(argv[3]) + std::to_string(i + 1) + ".png";
        if (!piece.savePng(path)) {
            std::fprintf(stderr, "palisade-image: cannot write [%s]\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
