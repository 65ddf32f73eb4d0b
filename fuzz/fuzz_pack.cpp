// fuzz_pack: writes a container with one entry, for the seed corpora.
//   fuzz_pack OUT.dat ENTRY-NAME IN.xml
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "documents/Container.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: fuzz_pack OUT.dat ENTRY-NAME IN.xml\n");
        return 2;
    }
    std::ifstream in(argv[3], std::ios::binary);
    if (!in) return 1;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out << makeContainer(argv[2], CryptoData(text));
    return out ? 0 : 1;
}
