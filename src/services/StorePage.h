#pragma once
// StorePage: the page where players rate the game. On the desktop it is
// the game's home page, the setting "homepage" of "ini/services.xml"
// (empty by default: then nothing offers to rate the game).
//   <services><setting name="homepage" value="https://example.org/palisade"/></services>
// Only http and https addresses are opened, through the platform's URL
// opener (setOpenUrlHandler), never through a shell.
#include <string>

namespace StorePage {

// Whether the text is an http(s) address without spaces or control bytes.
bool isWebAddress(const std::string& text);
// The address; empty when none is set or it is not such an address.
std::string address();
bool isAvailable();
// Opens the page; false when there is none.
bool open();

}  // namespace StorePage
