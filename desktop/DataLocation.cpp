/*
 * Climbs two levels from the executable, so /opt/bin/palisade tries /opt/share/palisade, and
 * accepts it only with an ini folder inside; an unreadable executable link falls back to
 * buildData.
 */
#include "desktop/DataLocation.h"

#include <filesystem>

namespace fs = std::filesystem;

std::string defaultDataDir(const std::string& buildData, const std::string& exePath) {
    std::error_code ec;
    const fs::path exe = exePath.empty() ? fs::read_symlink("/proc/self/exe", ec) : fs::path(exePath);
    if (!exe.empty()) {
        const fs::path installed = exe.parent_path().parent_path() / "share" / "palisade";
        if (fs::is_directory(installed / "ini", ec)) return installed.lexically_normal().string();
    }
    return buildData;
}
