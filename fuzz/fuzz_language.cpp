// Fuzzes the expansion of text keys (Language::string) on the shipped
// texts. Input: the text, optionally followed by a zero byte, a language id
// to switch to, another zero byte and macro definitions "name=value", one a
// line, as macros also take part in the expansion.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "framework/Language.h"
#include "framework/xmlLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Language& language = [] () -> Language& {
        fuzz::silenceLog();
        fuzz::useShippedData();
        // The chosen language is kept in the user data: keep it in scratch.
        eng::FileUtils::getInstance().setWritablePath(fuzz::scratchDir());
        return Language::shared();
    }();
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t first = input.find('\0');
    const std::string text = input.substr(0, first);
    std::string id = "en";
    std::string macros;
    if (first != std::string::npos) {
        const size_t second = input.find('\0', first + 1);
        id = input.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
        if (second != std::string::npos) macros = input.substr(second + 1);
    }
    xmlLoader::macros::clear();
    size_t start = 0;
    while (start < macros.size()) {
        size_t end = macros.find('\n', start);
        if (end == std::string::npos) end = macros.size();
        const std::string line = macros.substr(start, end - start);
        const size_t eq = line.find('=');
        if (eq != std::string::npos) xmlLoader::macros::set(line.substr(0, eq), line.substr(eq + 1));
        start = end + 1;
    }
    language.set(id);
    language.string(text);
    return 0;
}
