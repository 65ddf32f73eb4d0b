#pragma once
// ContentIndex: what a content tree holds, gathered once before the lint
// reads its files: every file, the frames of every atlas descriptor, the
// text table of every language and the macros a data file defines.
//
// Files are looked up the way the game looks them up: under the folders
// "pc", each language folder and the root, and shipped documents "ini/X.xml"
// also as containers "dat/X.dat". With an overlay (a mod's folder) the tree
// is what the game sees with --overlay: the overlay's files first, then the
// root's; a file of the overlay hides the root's file of the same path.
#include <map>
#include <set>
#include <string>
#include <vector>

class ContentIndex {
public:
    explicit ContentIndex(std::string root, std::string overlay = {});

    const std::string& root() const { return root_; }
    const std::string& overlay() const { return overlay_; }
    // Every regular file, as a path under its root with "/" separators;
    // one entry per path, the overlay's and the root's together.
    const std::vector<std::string>& files() const { return files_; }
    bool fromOverlay(const std::string& file) const { return overlaySet_.count(file) != 0; }
    // Where a listed file is read from: the overlay's copy when it has one.
    std::string pathOf(const std::string& file) const;
    // How a report names a listed file: an overlay's file by its path in
    // the overlay ("mymod/ini/a.xml"), a root's by its path under the root.
    std::string displayName(const std::string& file) const;
    bool exists(const std::string& name) const;
    // The full path of the first file found for name; empty when none.
    std::string fullPath(const std::string& name) const;
    // The same as a path under the root ("pc/ini/a.xml"); empty when none.
    std::string locate(const std::string& name) const;

    // Atlases by name: a descriptor "images/ui.plist" is the atlas "ui" and
    // also "images/ui.plist" (the name used when none is given).
    bool hasAtlas(const std::string& atlas) const { return atlases_.count(atlas) != 0; }
    bool hasFrame(const std::string& atlas, const std::string& frame) const;
    // A picture name: "atlas::frame" or an image file.
    bool hasImage(const std::string& name) const;

    // The language columns of the "id" row ("en", "ru").
    const std::vector<std::string>& languages() const { return languages_; }
    bool hasTextKey(const std::string& key) const { return texts_.count(key) != 0; }
    // The columns whose text of key is missing or empty.
    std::vector<std::string> languagesMissing(const std::string& key) const;
    const std::map<std::string, std::vector<std::string>>& texts() const { return texts_; }

    // Macros defined by data (ini/sounds.xml) and at start-up, with values.
    const std::map<std::string, std::string>& macros() const { return macros_; }
    // Defined by data or set by code (runtime list).
    bool isMacroKnown(const std::string& name) const;

private:
    void loadTexts(const std::string& file);
    void loadAtlas(const std::string& file);

    std::string root_;
    std::string overlay_;
    std::vector<std::string> files_;
    std::set<std::string> fileSet_;
    std::set<std::string> overlaySet_;
    std::vector<std::string> folders_;
    std::map<std::string, std::set<std::string>> atlases_;
    std::vector<std::string> languages_;
    std::map<std::string, std::vector<std::string>> texts_;
    std::map<std::string, std::string> macros_;
};
