// palisade-tool pack IN.xml OUT.dat ENTRY: writes the container OUT.dat with
// the one entry ENTRY holding the document IN.xml, as the game ships it.
#include "Commands.h"

#include "documents/DocumentLoader.h"
#include "engine/FileUtils.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

int runPack(const ToolArgs& args) {
    if (args.size() != 3) {
        std::cerr << "usage: palisade-tool pack IN.xml OUT.dat ENTRY\n";
        return 2;
    }
    const std::string& in = args[0];
    const std::string& entry = args[2];
    if (entry.empty()) {
        std::cerr << "pack: the entry name is empty\n";
        return 2;
    }

    std::string text;
    std::error_code ec;
    if (std::filesystem::is_regular_file(in, ec)) {
        std::ifstream file(in, std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    } else {
        text = eng::FileUtils::getInstance().getDataFromFile(in);
        if (text.empty() && !eng::FileUtils::getInstance().isFileExist(in)) {
            std::cerr << "pack: cannot read " << in << "\n";
            return 1;
        }
    }
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
    if (!parsed || !doc.document_element()) {
        std::cerr << "pack: " << in << " is not an XML document (" << parsed.description() << " at byte "
                  << parsed.offset << ")\n";
        return 1;
    }

    // Written exactly where the user said, not where a data root has a copy.
    const std::filesystem::path out = std::filesystem::absolute(args[1], ec);
    if (ec || out.filename().empty()) {
        std::cerr << "pack: bad output path " << args[1] << "\n";
        return 2;
    }
    if (out.has_parent_path()) eng::FileUtils::getInstance().createDirectory(out.parent_path().string());
    if (!saveDoc(out.string(), entry, doc)) {
        std::cerr << "pack: cannot write " << args[1] << "\n";
        return 1;
    }
    return 0;
}
