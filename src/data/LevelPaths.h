#pragma once
// LevelPaths: the prefixes of the per-level files. Level N's data is the
// prefix, N in decimal and ".xml": level 3 reads "ini/maps/map3.xml" and
// shows pictures from "images/maps/map3...".
#include <string>

inline const std::string kDirectoryToMaps = "ini/maps/map";
inline const std::string kDirectoryToMapsImages = "images/maps/map";

// kDirectoryToMaps + index + ".xml".
inline std::string levelMapFile(unsigned long long index) { return kDirectoryToMaps + std::to_string(index) + ".xml"; }
