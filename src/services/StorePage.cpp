/*
 * Loads the settings file anew on each request and filters the address, so isAvailable and open
 * apply the same rule and an unsuitable value counts as none.
 */
#include "services/StorePage.h"

#include "framework/NodeExt.h"
#include "framework/ParamCollection.h"
#include "framework/xmlLoader.h"

namespace StorePage {

bool isWebAddress(const std::string& text) {
    const bool web = text.rfind("https://", 0) == 0 || text.rfind("http://", 0) == 0;
    if (!web) return false;
    for (unsigned char c : text)
        if (c <= ' ' || c == 0x7f) return false;
    return true;
}

std::string address() {
    ParamCollection settings;
    xmlLoader::load(&settings, "ini/services.xml");
    const std::string link = settings.get("homepage", "");
    return isWebAddress(link) ? link : std::string();
}

bool isAvailable() { return !address().empty(); }

bool open() {
    const std::string link = address();
    if (link.empty()) return false;
    openUrl(link);
    return true;
}

}  // namespace StorePage
