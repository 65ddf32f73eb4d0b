/*
 * Works out the user's language from the locale environment variables by reading the leading
 * letters of the value.
 */
#include "engine/Device.h"

#include <cctype>
#include <cstdlib>

namespace eng {

std::string deviceLanguage() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // The first non-empty variable decides alone: "fil_PH" has a three-letter code and gives
        // "en", whatever the later ones hold.
        if (!value || !*value) continue;
        std::string locale = value;
        if (locale == "C" || locale == "POSIX" || locale.rfind("C.", 0) == 0) return "en";
        std::string code;
        for (char c : locale) {
            if (!std::isalpha(static_cast<unsigned char>(c))) break;
            code += char(std::tolower(static_cast<unsigned char>(c)));
        }
        return code.size() == 2 ? code : "en";
    }
    return "en";
}

}  // namespace eng
