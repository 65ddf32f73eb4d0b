/*
 * Picks the optional details file when isDocExist() finds it, else the map.
 */
#include "data/LevelPaths.h"

#include "documents/DocumentExists.h"

std::string levelFileToRead(long long index) {
    const std::string details = levelDetailsFile(index);
    return isDocExist(details) ? details : levelMapFile(index);
}
