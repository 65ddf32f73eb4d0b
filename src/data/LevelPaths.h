#pragma once
// LevelPaths: the names of a level's files, built in this one place. Level
// N's data is "ini/maps/mapN.xml", with an optional details file
// "ini/maps/mapN_d.xml" that a battle reads instead when it is there, and
// its background picture is "images/maps/mapN.jpg":
//   levelMapFile(3) == "ini/maps/map3.xml"
//   levelDetailsFile(3) == "ini/maps/map3_d.xml"
//   levelBackgroundImage(3) == "images/maps/map3.jpg"
// The text forms take the level's number as it was written (a level file's
// "index" attribute, a lint reference), so a bad number is named as given.
#include <string>

inline const std::string kDirectoryToMaps = "ini/maps/map";
inline const std::string kDirectoryToMapsImages = "images/maps/map";

inline std::string levelMapFile(const std::string& number) { return kDirectoryToMaps + number + ".xml"; }
inline std::string levelMapFile(long long index) { return levelMapFile(std::to_string(index)); }

inline std::string levelDetailsFile(long long index) {
    return kDirectoryToMaps + std::to_string(index) + "_d.xml";
}

inline std::string levelBackgroundImage(const std::string& number) { return kDirectoryToMapsImages + number + ".jpg"; }
inline std::string levelBackgroundImage(long long index) { return levelBackgroundImage(std::to_string(index)); }

// The file a battle of level `index` reads: the details file when there is
// one (plain or packed), else the map file.
std::string levelFileToRead(long long index);
