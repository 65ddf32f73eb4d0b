/*
 * Scans the root and overlay folders once, in the constructor, and then answers file, atlas and
 * text lookups from the sets and maps filled there, so later changes on disk go unnoticed. The
 * constructor's steps build on each other: the file lists come first, then the texts that give the
 * languages, then the search folders named after those languages, then atlases and macros. Name
 * searches go through locate; fullPath turns its result into a path on disk, and exists and
 * hasImage rest on that.
 */
#include "lint/ContentIndex.h"

#include <algorithm>
#include <filesystem>
#include <pugixml.hpp>

#include "lint/vocabulary/Vocabularies.h"

namespace fs = std::filesystem;

namespace {

// "*" in a pattern matches any text.
bool matches(const std::string& pattern, const std::string& name) {
    const size_t star = pattern.find('*');
    if (star == std::string::npos) return pattern == name;
    const std::string head = pattern.substr(0, star);
    const std::string tail = pattern.substr(star + 1);
    // The length test keeps head and tail from sharing characters: "ab*ba" needs at least four, so
    // "aba" fails. Only the first star is a wildcard; a second one stays in tail and has to match
    // literally.
    return name.size() >= head.size() + tail.size() && name.compare(0, head.size(), head) == 0 &&
           name.compare(name.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

namespace {

// File system errors land in ec instead of being thrown: a missing folder gives an empty list, and
// a failed step ends the walk with the files gathered so far. An empty root stands for no folder,
// as when no overlay is given.
std::vector<std::string> listFiles(const std::string& root) {
    std::vector<std::string> files;
    if (root.empty()) return files;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        files.push_back(fs::relative(it->path(), root, ec).generic_string());
    }
    return files;
}

}  // namespace

ContentIndex::ContentIndex(std::string root, std::string overlay) : root_(std::move(root)), overlay_(std::move(overlay)) {
    std::vector<std::string> own = listFiles(root_);
    fileSet_.insert(own.begin(), own.end());
    for (const auto& file : listFiles(overlay_)) overlaySet_.insert(file);
    files_.assign(fileSet_.begin(), fileSet_.end());
    // fileSet_ still holds the root's paths alone here, so a path present in both trees enters
    // files_ once.
    for (const auto& file : overlaySet_)
        if (!fileSet_.count(file)) files_.push_back(file);
    std::sort(files_.begin(), files_.end());
    // The overlay's paths join the set only now; had they been there during the loop above, its
    // test would have left the overlay-only files out of files_.
    fileSet_.insert(overlaySet_.begin(), overlaySet_.end());

    // folders_ is still empty, so locate finds nothing and loadTexts falls back to these plain
    // paths. Rows of the second file replace rows with the same key from the first, the "id" row
    // and its languages included.
    loadTexts("lang/languages.xml");
    loadTexts("lang/languages_ext.xml");
    folders_.push_back("pc/");
    // Needs languages_ to be loaded. With "en" and "ru" the search order is "pc/", "en/", "ru/",
    // then the root itself, and the first hit wins.
    for (const auto& language : languages_) folders_.push_back(language + "/");
    folders_.push_back("");

    for (const auto& file : files_) {
        if (file.size() > 6 && file.compare(file.size() - 6, 6, ".plist") == 0) loadAtlas(file);
    }

    pugi::xml_document sounds;
    const std::string soundsPath = fullPath("ini/sounds.xml");
    if (!soundsPath.empty() && sounds.load_file(soundsPath.c_str())) {
        for (auto child : sounds.document_element().children()) {
            if (child.type() == pugi::node_element) macros_[child.attribute("name").value()] = child.attribute("value").value();
        }
    }
    // Assigned after the data is read, so these values replace whatever the file defines under the
    // same names.
    macros_["sound_dir"] = "audio/sound/";
    macros_["sound_ext"] = ".ogg";
    macros_["music_dir"] = "audio/music/";
    macros_["music_ext"] = ".ogg";
    macros_["MOBILE_visible"] = "no";
    macros_["PLATFORM_PC"] = "yes";
    macros_["PLATFORM_MOBILE"] = "no";
}

std::string ContentIndex::locate(const std::string& name) const {
    if (name.empty()) return {};
    // The whole overlay is searched before the root, as the game does.
    for (const auto& folder : folders_) {
        if (overlaySet_.count(folder + name)) return folder + name;
    }
    // fileSet_ contains overlay paths too, but those were tried in every folder above, so a hit
    // here is a file of the root.
    for (const auto& folder : folders_) {
        if (fileSet_.count(folder + name)) return folder + name;
    }
    return {};
}

std::string ContentIndex::pathOf(const std::string& file) const {
    return (fromOverlay(file) ? overlay_ : root_) + "/" + file;
}

std::string ContentIndex::displayName(const std::string& file) const {
    if (!fromOverlay(file)) return file;
    std::string folder = overlay_;
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder + "/" + file;
}

std::string ContentIndex::fullPath(const std::string& name) const {
    const std::string found = locate(name);
    return found.empty() ? found : pathOf(found);
}

bool ContentIndex::exists(const std::string& name) const {
    if (!fullPath(name).empty()) return true;
    // Shipped documents may come in containers: "ini/a/b.xml" in "dat/a/b.dat".
    if (name.size() > 8 && name.compare(0, 4, "ini/") == 0 && name.compare(name.size() - 4, 4, ".xml") == 0) {
        // "ini/a/b.xml" has 11 characters, so 3 are taken from position 4, giving "a/b". The size
        // test above makes sure that at least one character is left.
        return !fullPath("dat/" + name.substr(4, name.size() - 8) + ".dat").empty();
    }
    return false;
}

void ContentIndex::loadTexts(const std::string& file) {
    pugi::xml_document doc;
    const std::string path = fullPath(file).empty() ? pathOf(file) : fullPath(file);
    if (!doc.load_file(path.c_str())) return;
    for (auto row : doc.document_element().children()) {
        if (row.type() != pugi::node_element) continue;
        auto cell = row.first_child();
        while (cell && cell.type() != pugi::node_element) cell = cell.next_sibling();
        if (!cell) continue;
        const std::string key = cell.text().get();
        std::vector<std::string> values;
        for (auto next = cell.next_sibling(); next; next = next.next_sibling()) {
            // Empty cells are kept, because a value belongs to a language by position alone.
            if (next.type() == pugi::node_element) values.push_back(next.text().get());
        }
        texts_[key] = values;
        if (key == "id") languages_ = values;
    }
}

std::vector<std::string> ContentIndex::languagesMissing(const std::string& key) const {
    std::vector<std::string> missing;
    auto it = texts_.find(key);
    for (size_t i = 0; i < languages_.size(); ++i) {
        // With languages "en" and "ru", a row holding one non-empty value reports "ru", and an
        // unknown key reports both.
        if (it == texts_.end() || i >= it->second.size() || it->second[i].empty()) missing.push_back(languages_[i]);
    }
    return missing;
}

// A descriptor that fails to load still gets its entries but adds no frames, so hasAtlas accepts
// it while hasFrame finds nothing from it. Descriptors with the same stem in different folders
// pool their frames under the short name.
void ContentIndex::loadAtlas(const std::string& file) {
    pugi::xml_document doc;
    const std::string full = pathOf(file);
    std::set<std::string> frames;
    if (doc.load_file(full.c_str())) {
        for (auto frame : doc.document_element().children("frame")) frames.insert(frame.attribute("name").value());
    }
    const std::string stem = fs::path(file).stem().string();
    atlases_[file].insert(frames.begin(), frames.end());
    atlases_[stem].insert(frames.begin(), frames.end());
}

bool ContentIndex::hasFrame(const std::string& atlas, const std::string& frame) const {
    auto it = atlases_.find(atlas);
    return it != atlases_.end() && it->second.count(frame) != 0;
}

bool ContentIndex::hasImage(const std::string& name) const {
    const size_t sep = name.find("::");
    // "ui::ok" splits at 2 into atlas "ui" and frame "ok"; the frame starts two characters on,
    // past the separator.
    if (sep != std::string::npos) return hasFrame(name.substr(0, sep), name.substr(sep + 2));
    return exists(name);
}

bool ContentIndex::isMacroKnown(const std::string& name) const {
    if (macros_.count(name)) return true;
    for (const auto& pattern : lintVocabulary::runtimeMacros()) {
        if (matches(pattern, name)) return true;
    }
    return false;
}
