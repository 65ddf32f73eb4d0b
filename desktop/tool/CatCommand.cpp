// palisade-tool cat FILE [ENTRY]: prints a document. FILE may be a plain XML
// file, a container (the first entry, or ENTRY) such as a save file, or a
// document name like "ini/levels.xml" that the game would look up in dat/.
#include "Commands.h"

#include "data/Container.h"
#include "data/DocumentLoader.h"
#include "engine/FileUtils.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

namespace {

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

// Indented when the text is XML, as it stands otherwise.
void printDocumentText(const std::string& text) {
    pugi::xml_document doc;
    if (!text.empty() && doc.load_buffer(text.data(), text.size())) {
        doc.save(std::cout, "  ", pugi::format_indent | pugi::format_no_declaration);
        return;
    }
    std::cout << text;
    if (!text.empty() && text.back() != '\n') std::cout << '\n';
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
            if (doc->first_child()) {
                printDocumentText(documentText(*doc));
                return 0;
            }
        }
        std::cerr << "cat: cannot read " << file << "\n";
        return 1;
    }

    std::vector<std::string> names;
    const bool container = listEntries(bytes, names);
    if (args.size() == 2) {
        if (!container) {
            std::cerr << "cat: " << file << " is not a container\n";
            return 1;
        }
        CryptoData data = readEntry(bytes, args[1]);
        if (data.empty()) {
            std::cerr << "cat: " << file << " has no entry " << args[1] << "\n";
            return 1;
        }
        printDocumentText(toStr(data));
        return 0;
    }
    printDocumentText(container ? toStr(readEntry(bytes, names.front())) : bytes);
    return 0;
}
