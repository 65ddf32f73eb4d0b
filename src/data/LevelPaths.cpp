#include "data/LevelPaths.h"

#include "data/DocumentExists.h"

std::string levelFileToRead(long long index) {
    const std::string details = levelDetailsFile(index);
    return isDocExist(details) ? details : levelMapFile(index);
}
