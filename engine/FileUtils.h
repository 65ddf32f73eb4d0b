#pragma once
// FileUtils: where the game's files are found and how they are written.
// Reads look in an optional overlay root first, then the data root; under
// each root the search paths ("pc", "en", "" ...) are tried in order.
// Writes go to the writable directory and replace files atomically.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace eng {

class FileUtils {
public:
    static FileUtils& getInstance();

    // Roots: the overlay (empty: none) is searched before the data root.
    void setDataRoot(const std::string& dir);
    const std::string& getDataRoot() const { return dataRoot_; }
    void setOverlayRoot(const std::string& dir);
    const std::string& getOverlayRoot() const { return overlayRoot_; }

    // Relative folders tried in order under each root; "" is the root itself.
    void setSearchPaths(const std::vector<std::string>& paths);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }

    // Grows whenever a root or the search paths change, so callers that
    // remember resolved paths know when to forget them.
    uint64_t getLookupGeneration() const { return lookupGeneration_; }

    // The first existing file for `name`, spelt out without "." and "..":
    // relative names under the roots and search paths, absolute ones only
    // inside a root or the writable directory. Empty when nothing is found;
    // a name that leads outside all of them is refused with a log line.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const;

    // Whole-file reads through fullPathForFilename; empty when missing.
    std::string getDataFromFile(const std::string& name) const;
    std::string getStringFromFile(const std::string& name) const { return getDataFromFile(name); }

    // The player's directory, always ending with "/": $XDG_DATA_HOME/palisade/,
    // else $HOME/.local/share/palisade/, unless set explicitly.
    std::string getWritablePath() const;
    void setWritablePath(const std::string& dir);

    // Creates `dir` and any missing parents; true when it exists afterwards.
    bool createDirectory(const std::string& dir) const;
    bool removeFile(const std::string& path) const;

    // Replaces `path` with `bytes` so that the old content stays in place
    // until the new one is complete on disk: a temporary file beside it is
    // written, flushed and synced, then renamed over the target. False, with
    // the target untouched, on any failure; `error` (when given) then holds
    // the errno of the step that failed (ENOSPC for a full disk), else 0.
    bool writeFileAtomically(const std::string& path, const std::string& bytes, int* error = nullptr) const;

    // Test hook run after the temporary file is complete and before the
    // rename; returning false makes the write fail there, with the errno the
    // hook set (so a hook can stand for a full disk: errno = ENOSPC), EIO
    // when it set none. Empty: no hook.
    using BeforeRenameHook = std::function<bool(const std::string& tempPath)>;
    void setBeforeRenameHook(BeforeRenameHook hook) { beforeRename_ = std::move(hook); }

private:
    FileUtils();

    std::string dataRoot_;
    std::string overlayRoot_;
    std::vector<std::string> searchPaths_;
    uint64_t lookupGeneration_ = 1;
    std::string writablePath_;
    BeforeRenameHook beforeRename_;
};

}  // namespace eng
