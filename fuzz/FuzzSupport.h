#pragma once
// Shared pieces of the fuzz targets: a silent engine log, a scratch directory
// for inputs that must be files, and the shipped data as the data root.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace fuzz {

// Drops every engine log line: the loaders log bad input by design.
inline void silenceLog() { eng::setLogSink([](std::string_view) {}); }

// A directory for the whole fuzzing run, in memory when the machine has
// /dev/shm (saves sync their files, which would be slow on a disk).
inline std::string scratchDir() {
    static const std::string dir = [] {
        std::string base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path().string();
        std::string pattern = base + "/palisade-fuzz-XXXXXX";
        return ::mkdtemp(pattern.data()) ? pattern + "/" : std::string();
    }();
    if (dir.empty()) std::abort();
    return dir;
}

inline void writeFile(const std::string& path, const uint8_t* data, size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
}

// The shipped data as data root, as the game sees it.
inline void useShippedData() {
    eng::FileUtils& files = eng::FileUtils::getInstance();
    files.setDataRoot(PALISADE_ASSETS);
    files.setSearchPaths({""});
}

}  // namespace fuzz
