/*
 * Asks the X server directly about fullscreen. One check reads properties of the root window
 * before the request, the other the window's real size afterwards. Without X11 the first answers
 * true and the second false, so callers rely on SDL alone.
 */
#include "engine/sdl/WindowManagerCheck.h"

#include <SDL_syswm.h>

#if PALISADE_HAS_X11
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace eng {

#if PALISADE_HAS_X11
namespace {

// The atoms in a property of the root window; empty when it is not set.
bool rootListsAtom(Display* display, const char* property, Atom wanted) {
    // Looks the name up without creating it; a name the server has never seen cannot be a property
    // that is set.
    const Atom name = XInternAtom(display, property, True);
    if (name == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const int rc = XGetWindowProperty(display, DefaultRootWindow(display), name, 0, 4096, False, AnyPropertyType,
                                      &type, &format, &count, &after, &data);
    bool found = false;
    if (rc == Success && data && format == 32) {
        // Xlib delivers format 32 items as longs, eight bytes each on 64-bit Linux, so they are
        // not read as uint32_t.
        const auto* atoms = reinterpret_cast<const unsigned long*>(data);
        // With None as the wanted atom the first entry matches, so the test becomes whether the
        // property holds anything.
        for (unsigned long i = 0; i < count && !found; ++i) found = wanted == None || atoms[i] == wanted;
    }
    if (data) XFree(data);
    return found;
}

}  // namespace
#endif

bool windowManagerGrantsFullscreen(SDL_Window* window) {
#if PALISADE_HAS_X11
    SDL_SysWMinfo info;
    // SDL fills the info only when the caller has set the version first.
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
    Display* display = info.info.x11.display;
    // A running manager announces itself on the root window and lists the
    // window states it handles there.
    if (!rootListsAtom(display, "_NET_SUPPORTING_WM_CHECK", None)) return false;
    const Atom fullscreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", True);
    return fullscreen != None && rootListsAtom(display, "_NET_SUPPORTED", fullscreen);
#else
    (void)window;
    return true;
#endif
}

// Both outputs are left untouched unless the X server answers.
bool windowSystemSize(SDL_Window* window, int& width, int& height) {
#if PALISADE_HAS_X11
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes)) return false;
    width = attributes.width;
    height = attributes.height;
    return width > 0 && height > 0;
#else
    (void)window;
    (void)width;
    (void)height;
    return false;
#endif
}

}  // namespace eng
