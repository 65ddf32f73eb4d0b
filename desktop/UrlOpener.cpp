/*
 * Passes an address to SDL only after StorePage::isWebAddress accepts it; a refusal, an SDL
 * failure or a build without SDL ends in a log line, not an error to the caller.
 */
#include "desktop/UrlOpener.h"

#include "engine/Log.h"
#include "services/StorePage.h"

#ifdef PALISADE_HAS_SDL
#include <SDL.h>
#endif

void openUrlInBrowser(const std::string& address) {
    if (!StorePage::isWebAddress(address)) {
        eng::log("openurl: refused [" + address + "]: not a web address");
        return;
    }
#ifdef PALISADE_HAS_SDL
    if (SDL_OpenURL(address.c_str()) != 0) eng::log("openurl: cannot open [" + address + "]: " + SDL_GetError());
#else
    eng::log("openurl: no browser in this build for [" + address + "]");
#endif
}
