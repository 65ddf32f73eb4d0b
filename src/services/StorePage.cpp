#include "services/StorePage.h"

#include "framework/NodeExt.h"
#include "framework/ParamCollection.h"
#include "framework/xmlLoader.h"

namespace StorePage {

std::string address() {
    ParamCollection settings;
    xmlLoader::load(&settings, "ini/services.xml");
    const std::string link = settings.get("homepage", "");
    const bool web = link.rfind("https://", 0) == 0 || link.rfind("http://", 0) == 0;
    // Spaces or control characters have no place in an address.
    for (unsigned char c : link)
        if (c <= ' ' || c == 0x7f) return {};
    return web ? link : std::string();
}

bool isAvailable() { return !address().empty(); }

bool open() {
    const std::string link = address();
    if (link.empty()) return false;
    openUrl(link);
    return true;
}

}  // namespace StorePage
