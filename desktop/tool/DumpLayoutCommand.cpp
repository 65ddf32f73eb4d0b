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
// reported by the factory and left out, as in the game. A file that does not
// parse is named with the parser's complaint and its byte offset; a file (or
// a template it uses) nested deeper than kMaxNestingDepth is refused before
// anything is built.
#include "Commands.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "documents/Container.h"
#include "documents/DocumentLoader.h"
#include "engine/FileUtils.h"
#include "app/SceneDump.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "framework/NodeExt.h"
#include "framework/ValueConvert.h"
#include "framework/kxMenuItem.h"
#include "lint/NestingDepth.h"
#include "framework/xmlLoader.h"

namespace {

template <class Map>
std::string names(const Map& map) {
    std::string out = "[";
    for (const auto& entry : map) {
        if (out.size() > 1) out += ",";
        out += entry.first;
    }
    return out + "]";
}

void dumpLine(const eng::Node& node, size_t depth, std::ostream& out) {
    out << std::string(depth * 2, ' ') << nodeQualifiedClassName(node) << " name=\"" << node.getName() << "\""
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
}

// The tree in document order, children after their parent; a stack rather
// than recursion, whatever depth the loader built.
void dumpTree(const eng::Node& root, std::ostream& out) {
    std::vector<std::pair<const eng::Node*, size_t>> pending{{&root, 0}};
    while (!pending.empty()) {
        const auto [node, depth] = pending.back();
        pending.pop_back();
        dumpLine(*node, depth, out);
        const auto& children = node->getChildren();
        for (auto it = children.rbegin(); it != children.rend(); ++it) pending.push_back({it->get(), depth + 1});
    }
}

// Why `text` gives the loader no document; empty when it parses.
std::string parseProblem(const std::string& text) {
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
    if (!parsed) {
        return "is not an XML document (" + std::string(parsed.description()) + " at byte " +
               std::to_string(parsed.offset) + ")";
    }
    return doc.document_element() ? std::string() : "is not an XML document (no root element)";
}

// Why the loader read no document from `file`, which loadDoc looks for in
// its container under dat/ and then as a plain file: the plain file's fault
// when there is one (the game's last try), else the container entry's.
std::string whyNoDocument(const std::string& file) {
    eng::FileUtils& files = eng::FileUtils::getInstance();
    if (files.isFileExist(file)) {
        const std::string text = files.getDataFromFile(file);
        const std::string problem = text.empty() ? "is empty" : parseProblem(text);
        if (!problem.empty()) return problem;
    }
    const std::string container = containerPathFor(file);
    const std::string entry = container.empty() ? std::string() : toStr(readFromFile(container, file));
    if (!entry.empty() && !parseProblem(entry).empty()) return "in " + container + " " + parseProblem(entry);
    return "cannot be read";
}

// The text of a document: a file named on the command line is read as it
// stands (the author chose it); other names resolve under the data roots.
std::string documentText(const std::string& name, bool commandLine) {
    if (commandLine) {
        std::ifstream in(name, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    return eng::FileUtils::getInstance().getDataFromFile(name);
}

// The first document among `file` and the templates it reaches that nests
// deeper than the limit, with the byte offset of the element past it. The
// documents are parsed here, since the loader refuses such files outright.
bool findTooDeep(const pugi::xml_document& first, const std::string& file, std::string& where, ptrdiff_t& offset) {
    std::vector<std::string> todo{file};
    std::set<std::string> seen{file};
    while (!todo.empty()) {
        const std::string name = todo.back();
        todo.pop_back();
        pugi::xml_document own;
        if (name != file) {
            const std::string text = documentText(name, false);
            own.load_buffer(text.data(), text.size());
        }
        const pugi::xml_node root = (name == file ? first : own).document_element();
        if (pugi::xml_node deep = firstTooDeep(root)) {
            where = name;
            offset = deep.offset_debug();
            return true;
        }
        for (const pugi::xpath_node& found : root.select_nodes("descendant-or-self::*[@template]")) {
            const std::string next = xmlLoader::macros::parse(found.node().attribute("template").value());
            if (!next.empty() && seen.insert(next).second) todo.push_back(next);
        }
    }
    return false;
}

}  // namespace

int runDumpLayout(const ToolArgs& args) {
    if (args.size() != 1) {
        std::cerr << "usage: palisade-tool dump-layout FILE\n";
        return 2;
    }
    const std::string file = args[0];
    std::error_code ec;
    const bool commandLine = std::filesystem::is_regular_file(file, ec);
    pugi::xml_document doc;
    const std::string text = documentText(file, commandLine);
    if (text.empty() || !doc.load_buffer(text.data(), text.size())) {
        // Not a plain document: a container entry under the roots, or a fault.
        if (commandLine || !xmlLoader::getDoc(file)->document_element()) {
            std::cerr << "dump-layout: [" << file << "] " << whyNoDocument(file) << "\n";
            return 1;
        }
        doc.reset(*xmlLoader::getDoc(file));
    }
    std::string deepFile;
    ptrdiff_t offset = 0;
    if (findTooDeep(doc, file, deepFile, offset)) {
        std::cerr << "dump-layout: [" << deepFile << "] nests elements deeper than " << kMaxNestingDepth
                  << " levels (at byte " << offset << "); nothing is built\n";
        return 1;
    }
    eng::IntrusivePtr<eng::Node> root = xmlLoader::load_node(doc.document_element());
    if (!root) {
        std::cerr << "dump-layout: [" << file << "] builds no node\n";
        return 1;
    }
    std::ostringstream tree;
    dumpTree(*root, tree);
    std::cout << tree.str();
    return 0;
}
