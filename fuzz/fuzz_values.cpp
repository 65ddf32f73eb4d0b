// Fuzzes the value syntax of layouts (points, sizes, rectangles, colours,
// stretch, numbers with random ranges), macro expansion and ParamCollection.
// Input: the value text, optionally followed by a zero byte and macro
// definitions, one "name=value" a line. A parameter list read back from its
// own text form must be the same list.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "framework/ParamCollection.h"
#include "framework/Strech.h"
#include "framework/ValueConvert.h"
#include "framework/ValueSyntax.h"
#include "framework/xmlLoader.h"

namespace {

void defineMacros(const std::string& lines) {
    xmlLoader::macros::clear();
    size_t start = 0;
    while (start < lines.size()) {
        size_t end = lines.find('\n', start);
        if (end == std::string::npos) end = lines.size();
        const std::string line = lines.substr(start, end - start);
        const size_t eq = line.find('=');
        if (eq != std::string::npos) xmlLoader::macros::set(line.substr(0, eq), line.substr(eq + 1));
        start = end + 1;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = [] {
        fuzz::silenceLog();
        eng::Director::getInstance().setDesignResolutionSize(1920, 1080, eng::ResolutionPolicy::ShowAll);
        return true;
    }();
    (void)ready;
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t zero = input.find('\0');
    defineMacros(zero == std::string::npos ? std::string() : input.substr(zero + 1));
    const std::string raw = input.substr(0, zero);
    const std::string text = xmlLoader::macros::parse(raw);

    strToPoint(text);
    strToSize(text);
    strToRect(text);
    strToColor3B(text);
    strToFloat(text);
    strToInt(text);
    strToBool(text);

    const Strech strech = strToStrech(text);
    eng::IntrusivePtr<eng::Node> node = eng::Node::create();
    node->setContentSize(eng::Size(37, 23));
    strechNode(node.get(), strech);

    const ParamCollection params(raw);
    const ParamCollection again(params.string());
    if (static_cast<const std::map<std::string, std::string>&>(params) != again) std::abort();
    return 0;
}
