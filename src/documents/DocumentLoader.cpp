/*
 * Loads XML from a container or a plain file and writes it back by the same two routes. loadDoc
 * moves on to the plain file when the container's text is empty or does not parse, so a container
 * entry wins only if it is usable. saveDoc turns the document into text once, and `path` decides
 * whether that text is wrapped as an entry or written bare.
 */
#include "documents/DocumentLoader.h"

#include "documents/Container.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

#include <sstream>

namespace {

bool startsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

bool endsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Parses `text` into `doc` with the default options; a failed parse leaves
// the document empty rather than half-filled.
bool parseInto(pugi::xml_document& doc, const std::string& text) {
    // Empty text is what a missing container entry comes back as, so it counts as a failure and
    // lets loadDoc try the plain file.
    if (text.empty()) return false;
    if (doc.load_buffer(text.data(), text.size(), pugi::parse_default)) return true;
    doc.reset();
    return false;
}

}  // namespace

std::string containerPathFor(const std::string& name) {
    if (!startsWith(name, "ini/") || !endsWith(name, ".xml") || name.size() < 8) return {};
    // Prefix and suffix take 4 characters each: "ini/maps/map3.xml" has 17, so 9 are copied from
    // index 4, giving "dat/maps/map3.dat".
    return "dat/" + name.substr(4, name.size() - 8) + ".dat";
}

DocPtr loadDoc(const std::string& path, const std::string& name) {
    auto doc = std::make_shared<pugi::xml_document>();
    const std::string container = path.empty() ? containerPathFor(name) : path;
    if (!container.empty() && parseInto(*doc, toStr(readFromFile(container, name)))) return doc;

    eng::FileUtils& files = eng::FileUtils::getInstance();
    if (!files.isFileExist(name)) {
        eng::logf("cannot load xmlfile by path [%s]", name.c_str());
        return doc;
    }
    // The result is not needed: after a failed parse the document is empty, which is what callers
    // get.
    parseInto(*doc, files.getDataFromFile(name));
    return doc;
}

std::string documentText(const pugi::xml_document& doc) {
    std::ostringstream out;
    doc.save(out, "", pugi::format_raw | pugi::format_no_declaration);
    return out.str();
}

bool saveDoc(const std::string& path, const std::string& name, const pugi::xml_document& doc, bool append, int* error) {
    const std::string text = documentText(doc);
    if (!path.empty()) return appendToFile(path, name, CryptoData(text), append, error);
    eng::FileUtils& files = eng::FileUtils::getInstance();
    std::string target = !name.empty() && name.front() == '/' ? name : files.fullPathForFilename(name);
    if (target.empty()) target = name;
    return files.writeFileAtomically(target, text, error);
}
