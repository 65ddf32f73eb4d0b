#include "desktop/ResidentMemory.h"

#include <fstream>
#include <sstream>
#include <string>

uint64_t residentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) != 0) continue;
        std::istringstream in(line.substr(6));
        uint64_t kilobytes = 0;
        in >> kilobytes;
        return kilobytes;
    }
    return 0;
}
