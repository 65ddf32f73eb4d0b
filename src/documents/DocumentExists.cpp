/*
 * Asks for the container derived by containerPathFor, then for the plain file, the order loadDoc
 * uses with an empty path.
 */
#include "documents/DocumentExists.h"

#include "documents/DocumentLoader.h"
#include "engine/FileUtils.h"

bool isDocExist(const std::string& name) {
    const eng::FileUtils& files = eng::FileUtils::getInstance();
    const std::string container = containerPathFor(name);
    return (!container.empty() && files.isFileExist(container)) || files.isFileExist(name);
}
