#pragma once
// Where the executables find the game's data when no --data-dir is given:
// an installed program (PREFIX/bin/palisade) reads PREFIX/share/palisade,
// found beside its own executable, so a DESTDIR or a moved prefix works
// too; a program run from the build tree reads the build's data folder.
#include <string>

// The data root for an executable at exePath (empty: this process's own).
// buildData is the build tree's folder, used when no installed data lies
// beside the executable.
std::string defaultDataDir(const std::string& buildData, const std::string& exePath = {});
