// palisade-tool cat FILE [ENTRY]: prints a document. FILE may be a plain XML
// file, a container (the first entry, or ENTRY) such as a save file, or a
// document name like "ini/levels.xml" that the game would look up in dat/.
//
// Entries are found as the game finds them: in file order up to the first
// chunk that runs past the end, so the entries before a damaged tail still
// read (with a note on stderr). What is not a document is named, not
// printed, and exits 1: an empty file, binary bytes, a missing, cut-off or
// empty entry. Text that does not parse is shown as it stands, with the
// parser's complaint, and exits 1 too. Indentation stops growing at
// kMaxIndentLevels, so a deeply nested save prints at about its own size.
#include "Commands.h"

#include "documents/BlockCodec.h"
#include "documents/Container.h"
#include "documents/DocumentLoader.h"
#include "engine/FileUtils.h"
#include "lint/NestingDepth.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

namespace {

// Deeper elements are printed at this indentation, each deep subtree on
// one line.
constexpr int kMaxIndentLevels = 32;

// The bytes of FILE as the tool user means it: as given (relative to the
// working directory), else through the data roots, else in the save folder.
bool readToolFile(const std::string& file, std::string& bytes) {
    std::error_code ec;
    std::string path = file;
    if (!std::filesystem::is_regular_file(path, ec)) {
        eng::FileUtils& files = eng::FileUtils::getInstance();
        path = files.fullPathForFilename(file);
        if (path.empty()) path = files.fullPathForFilename(files.getWritablePath() + file);
        if (path.empty()) return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// The entries of container bytes, read the way the game's reader steps
// through them: whole entries up to the first chunk that runs past the end.
struct ContainerScan {
    struct Entry {
        std::string name;
        CryptoData block;  // the data chunk, still encoded
    };
    std::vector<Entry> entries;
    bool damaged = false;
    size_t damagedAt = 0;
    // The entry whose data chunk is the damaged one, when it is.
    bool cutEntry = false;
    std::string cutName;

    explicit ContainerScan(const std::string& bytes) {
        size_t cursor = 0;
        while (cursor < bytes.size()) {
            CryptoData name, block;
            damagedAt = cursor;
            if (!readChunk(bytes, cursor, name)) {
                damaged = true;
                return;
            }
            const std::string decoded = toStr(decode(name));
            damagedAt = cursor;
            if (!readChunk(bytes, cursor, block)) {
                damaged = cutEntry = true;
                cutName = decoded;
                return;
            }
            entries.push_back({decoded, std::move(block)});
        }
    }
    bool isContainer() const { return !entries.empty(); }
    const Entry* find(const std::string& name) const {
        for (const auto& entry : entries) {
            if (entry.name == name) return &entry;
        }
        return nullptr;
    }
    std::string names() const {
        std::string out;
        for (const auto& entry : entries) out += (out.empty() ? "" : ", ") + entry.name;
        return out;
    }
};

bool isBinary(const std::string& bytes) {
    for (unsigned char c : bytes) {
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') return true;
    }
    return false;
}

// "<name a="b">" of an element with children.
std::string startTag(const pugi::xml_node& element) {
    pugi::xml_document shallow;
    pugi::xml_node copy = shallow.append_child(element.name());
    for (const pugi::xml_attribute& attribute : element.attributes()) copy.append_copy(attribute);
    std::ostringstream text;
    copy.print(text, "", pugi::format_raw);
    std::string tag = text.str();  // "<name a="b"/>"
    if (tag.size() >= 2) tag.replace(tag.size() - 2, 2, ">");
    return tag;
}

// One node at `depth`, two spaces a level: indented as pugixml does while
// its subtree stays within kMaxIndentLevels, else opened here level by
// level; at the last level (or with text inside) on one line as it stands.
void printNode(std::ostream& out, const pugi::xml_node& node, int depth) {
    if (!firstTooDeep(node, kMaxIndentLevels - depth + 1)) {
        node.print(out, "  ", pugi::format_indent, pugi::encoding_auto, unsigned(depth));
        return;
    }
    bool text = false;
    for (const pugi::xml_node& child : node.children()) {
        text = text || child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata;
    }
    const std::string indent(size_t(depth) * 2, ' ');
    if (depth >= kMaxIndentLevels || text) {
        out << indent;
        node.print(out, "", pugi::format_raw);
        out << '\n';
        return;
    }
    out << indent << startTag(node) << '\n';
    for (const pugi::xml_node& child : node.children()) printNode(out, child, depth + 1);
    out << indent << "</" << node.name() << ">\n";
}

void printDocument(const pugi::xml_document& doc) {
    std::ostringstream out;
    for (const pugi::xml_node& child : doc.children()) printNode(out, child, 0);
    std::cout << out.str();
}

enum class Shown { Document, Text, Binary, Empty };

// Prints `text` as a document when it is one, as it stands when it is text
// that does not parse (`complaint` says why), and not at all otherwise.
Shown show(const std::string& text, std::string& complaint) {
    if (text.empty()) return Shown::Empty;
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
    if (parsed && doc.document_element()) {
        printDocument(doc);
        return Shown::Document;
    }
    if (isBinary(text)) return Shown::Binary;
    complaint = parsed ? std::string("no root element")
                       : std::string(parsed.description()) + " at byte " + std::to_string(parsed.offset);
    std::cout << text;
    if (text.back() != '\n') std::cout << '\n';
    return Shown::Text;
}

void noteDamage(const std::string& file, const ContainerScan& scan) {
    if (!scan.damaged) return;
    std::cerr << "cat: note: " << file << " is damaged from byte " << scan.damagedAt
              << " (a chunk runs past the end); the game reads only the entries before it\n";
}

int catEntry(const std::string& file, const ContainerScan& scan, const ContainerScan::Entry& entry) {
    const std::string what = "entry " + entry.name + " of " + file;
    noteDamage(file, scan);
    std::string complaint;
    switch (show(toStr(decode(entry.block)), complaint)) {
        case Shown::Document: return 0;
        case Shown::Text:
            std::cerr << "cat: " << what << " is not well-formed XML (" << complaint << "); shown as it stands\n";
            return 1;
        case Shown::Binary: std::cerr << "cat: " << what << " holds binary data, not XML\n"; return 1;
        case Shown::Empty: std::cerr << "cat: " << what << " holds no data\n"; return 1;
    }
    return 1;
}

int catNamedEntry(const std::string& file, const std::string& bytes, const std::string& name) {
    const ContainerScan scan(bytes);
    if (const ContainerScan::Entry* entry = scan.find(name)) return catEntry(file, scan, *entry);
    if (scan.cutEntry && scan.cutName == name) {
        std::cerr << "cat: entry " << name << " of " << file << " is cut off: its data chunk at byte "
                  << scan.damagedAt << " runs past the end\n";
        return 1;
    }
    if (!scan.isContainer() && !scan.cutEntry) {
        pugi::xml_document doc;
        if (bytes.empty())
            std::cerr << "cat: " << file << " is empty, not a container\n";
        else if (doc.load_buffer(bytes.data(), bytes.size()) && doc.document_element())
            std::cerr << "cat: " << file << " is a plain XML document, not a container\n";
        else
            std::cerr << "cat: " << file << " is not a container (its first chunk runs past the end)\n";
        return 1;
    }
    std::cerr << "cat: " << file << " has no entry " << name;
    if (scan.isContainer()) std::cerr << " (entries: " << scan.names() << ")";
    if (scan.damaged) std::cerr << "; it is damaged from byte " << scan.damagedAt << ", later entries cannot be read";
    std::cerr << "\n";
    return 1;
}

int catFile(const std::string& file, const std::string& bytes) {
    const ContainerScan scan(bytes);
    if (scan.isContainer()) return catEntry(file, scan, scan.entries.front());
    if (scan.cutEntry) {
        std::cerr << "cat: " << file << " is a container whose first entry " << scan.cutName
                  << " is cut off: its data chunk at byte " << scan.damagedAt << " runs past the end\n";
        return 1;
    }
    std::string complaint;
    switch (show(bytes, complaint)) {
        case Shown::Document: return 0;
        case Shown::Text:
            std::cerr << "cat: " << file << " is not well-formed XML (" << complaint << "); shown as it stands\n";
            return 1;
        case Shown::Binary:
            std::cerr << "cat: " << file << " is neither a container nor XML: " << bytes.size()
                      << " bytes of binary data\n";
            return 1;
        case Shown::Empty: std::cerr << "cat: " << file << " is empty\n"; return 1;
    }
    return 1;
}

}  // namespace

int runCat(const ToolArgs& args) {
    if (args.empty() || args.size() > 2) {
        std::cerr << "usage: palisade-tool cat FILE [ENTRY]\n";
        return 2;
    }
    const std::string& file = args[0];
    std::string bytes;
    if (!readToolFile(file, bytes)) {
        // Not a file: a document name the game resolves through dat/.
        if (args.size() == 1 && !containerPathFor(file).empty()) {
            DocPtr doc = loadDoc(file);
            if (doc->document_element()) {
                printDocument(*doc);
                return 0;
            }
        }
        std::cerr << "cat: cannot read " << file << "\n";
        return 1;
    }
    return args.size() == 2 ? catNamedEntry(file, bytes, args[1]) : catFile(file, bytes);
}
