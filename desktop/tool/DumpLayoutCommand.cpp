// palisade-tool dump-layout FILE: builds the node tree of a layout file and
// prints it, one node a line, children indented by two spaces:
//   LayerExt name="pause" tag=-1 pos=0x0 size=0x0 scale=1x1 visible=yes z=0 events=[appearance] actions=[show]
//     eng::Sprite name="bg" tag=-1 pos=960x540 size=1920x1080 scale=1x1 visible=yes z=-1
// Menu items add their pictures, text and callback name, labels their text
// and font:
//     kxMenuItem name="ok" ... imageN="ui::ok.png" imageS="" imageD="" text="Play" callback="play"
//       Text name="text" ... text="Play" font="fonts/button.fnt"
// FILE is a path from the working directory or a name under the data roots
// ("ini/gamescene/pause.xml"). Types the file names that are not booked are
// reported by the factory and left out, as in the game.
#include "Commands.h"

#include <cxxabi.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <typeinfo>

#include "engine/Label.h"
#include "engine/Node.h"
#include "framework/NodeExt.h"
#include "framework/ValueConvert.h"
#include "framework/kxMenuItem.h"
#include "framework/xmlLoader.h"

namespace {

std::string typeName(const eng::Node& node) {
    const char* mangled = typeid(node).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                      std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(mangled);
}

template <class Map>
std::string names(const Map& map) {
    std::string out = "[";
    for (const auto& entry : map) {
        if (out.size() > 1) out += ",";
        out += entry.first;
    }
    return out + "]";
}

void dumpNode(const eng::Node& node, int depth, std::ostream& out) {
    out << std::string(size_t(depth) * 2, ' ') << typeName(node) << " name=\"" << node.getName() << "\""
        << " tag=" << node.getTag() << " pos=" << toStr(node.getPositionX()) << "x" << toStr(node.getPositionY())
        << " size=" << toStr(node.getContentSize().width) << "x" << toStr(node.getContentSize().height)
        << " scale=" << toStr(node.getScaleX()) << "x" << toStr(node.getScaleY())
        << " visible=" << toStr(node.isVisible()) << " z=" << node.getLocalZOrder();
    if (const auto* extension = dynamic_cast<const NodeExt*>(&node)) {
        out << " events=" << names(extension->getEvents()) << " actions=" << names(extension->getActions());
    }
    if (const auto* item = dynamic_cast<const kxMenuItem*>(&node)) {
        out << " imageN=\"" << item->getImageNormal() << "\" imageS=\"" << item->getImageSelected() << "\" imageD=\""
            << item->getImageDisabled() << "\" text=\"" << item->getText() << "\" callback=\"" << item->getCallbackName()
            << "\"";
    }
    if (const auto* label = dynamic_cast<const eng::Label*>(&node)) {
        const std::string& font =
            label->getBMFontFilePath().empty() ? label->getTTFConfig().fontFilePath : label->getBMFontFilePath();
        out << " text=\"" << label->getString() << "\" font=\"" << font << "\"";
    }
    out << "\n";
    for (const auto& child : node.getChildren()) dumpNode(*child, depth + 1, out);
}

}  // namespace

int runDumpLayout(const ToolArgs& args) {
    if (args.size() != 1) {
        std::cerr << "usage: palisade-tool dump-layout FILE\n";
        return 2;
    }
    std::string file = args[0];
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec)) file = std::filesystem::absolute(file, ec).string();
    eng::IntrusivePtr<eng::Node> root = xmlLoader::load_node(file);
    if (!root) {
        std::cerr << "dump-layout: [" << args[0] << "] builds no node\n";
        return 1;
    }
    std::ostringstream text;
    dumpNode(*root, 0, text);
    std::cout << text.str();
    return 0;
}
