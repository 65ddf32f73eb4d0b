#pragma once
// Device queries the game asks of the platform.
#include <string>

namespace eng {

// The user's language as a two-letter lower-case code, taken from the first
// set variable of LC_ALL, LC_MESSAGES and LANG ("de_DE.UTF-8" gives "de");
// "C", "POSIX" or nothing set gives "en".
std::string deviceLanguage();

}  // namespace eng
