/*
 * Reports the process's memory in kilobytes, with 0 standing for a figure the platform does not
 * give.
 */
#include "desktop/ResidentMemory.h"

#include <fstream>
#include <sstream>
#include <string>

uint64_t residentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) != 0) continue;
        // Skips the six characters of "VmRSS:"; the extraction passes the padding and stops before
        // the unit.
        std::istringstream in(line.substr(6));
        uint64_t kilobytes = 0;
        in >> kilobytes;
        return kilobytes;
    }
    return 0;
}

#if defined(__GLIBC__)
#include <malloc.h>
#endif

uint64_t heapInUseKilobytes() {
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
    const struct mallinfo2 info = mallinfo2();
    // Adds the blocks malloc mapped separately, which uordblks leaves out.
    return uint64_t(info.uordblks + info.hblkhd) / 1024;
#else
    return 0;
#endif
}
