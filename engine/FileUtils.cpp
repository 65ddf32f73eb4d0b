#include "engine/FileUtils.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <pwd.h>
#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>

#include "engine/Log.h"

namespace fs = std::filesystem;

namespace eng {

namespace {

std::string withSlash(std::string dir) {
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}

std::string joinPath(const std::string& dir, const std::string& name) {
    if (dir.empty()) return name;
    return withSlash(dir) + name;
}

bool isRegularFile(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// The folder of the running executable, or "." when it cannot be told.
std::string executableDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) return ".";
    return exe.parent_path().string();
}

std::string homeDir() {
    const char* home = std::getenv("HOME");
    if (home && *home) return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return ".";
}

bool writeAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += size_t(n);
    }
    return true;
}

void syncDirectory(const std::string& dir) {
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

FileUtils& FileUtils::getInstance() {
    static FileUtils instance;
    return instance;
}

FileUtils::FileUtils() : dataRoot_(executableDir() + "/data"), searchPaths_{""} {}

// Roots are kept absolute: a full path found under a relative root must stay
// valid when it is handed back to the file utilities (a font page beside its
// font file, for example), and must not change meaning with the directory.
static std::string absoluteDir(const std::string& dir) {
    if (dir.empty()) return dir;
    std::error_code ec;
    fs::path p = fs::absolute(dir, ec);
    return ec ? dir : p.lexically_normal().string();
}

void FileUtils::setDataRoot(const std::string& dir) {
    dataRoot_ = absoluteDir(dir);
    ++lookupGeneration_;
}

void FileUtils::setOverlayRoot(const std::string& dir) {
    overlayRoot_ = absoluteDir(dir);
    ++lookupGeneration_;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    searchPaths_ = paths;
    ++lookupGeneration_;
}

// `path` spelt out without "." and ".." (the folders on the way need not
// exist, as the file system would ask).
static std::string normalPath(const std::string& path) { return fs::path(path).lexically_normal().string(); }

// True when the spelt-out `path` lies in the folder `dir` (absolute, spelt
// out too).
static bool isInside(const std::string& path, const std::string& dir) {
    if (dir.empty()) return false;
    const std::string folder = withSlash(dir);
    return path.compare(0, folder.size(), folder) == 0;
}

// Names come from content (templates, pictures, fonts, sounds, unit and
// level files), so a name may only reach files inside the overlay or the
// data root (under one of the search paths) and, as a full path, inside the
// writable directory. Anything else, an absolute path elsewhere or a name
// that climbs out with "../", is refused with a log line.
std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return {};
    if (name.front() == '/') {
        const std::string path = normalPath(name);
        for (const std::string& root : {overlayRoot_, dataRoot_, absoluteDir(getWritablePath())}) {
            if (isInside(path, root)) return isRegularFile(path) ? path : std::string();
        }
        logf("FileUtils: [%s] lies outside the game's folders; not read", name.c_str());
        return {};
    }
    bool inside = false;
    for (const std::string* root : {&overlayRoot_, &dataRoot_}) {
        if (root->empty()) continue;
        for (const std::string& sub : searchPaths_) {
            const std::string candidate = normalPath(joinPath(joinPath(*root, sub), name));
            if (!isInside(candidate, *root)) continue;
            inside = true;
            if (isRegularFile(candidate)) return candidate;
        }
    }
    if (!inside) logf("FileUtils: [%s] lies outside the game's folders; not read", name.c_str());
    return {};
}

bool FileUtils::isFileExist(const std::string& name) const { return !fullPathForFilename(name).empty(); }

std::string FileUtils::getDataFromFile(const std::string& name) const {
    std::string path = fullPathForFilename(name);
    if (path.empty()) return {};
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string FileUtils::getWritablePath() const {
    if (!writablePath_.empty()) return writablePath_;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // Only an absolute XDG_DATA_HOME counts; a relative one is to be ignored.
    if (xdg && xdg[0] == '/') return withSlash(xdg) + "palisade/";
    return withSlash(homeDir()) + ".local/share/palisade/";
}

void FileUtils::setWritablePath(const std::string& dir) { writablePath_ = withSlash(absoluteDir(dir)); }

bool FileUtils::createDirectory(const std::string& dir) const {
    if (dir.empty()) return false;
    std::error_code ec;
    fs::create_directories(dir, ec);
    return fs::is_directory(dir, ec);
}

bool FileUtils::removeFile(const std::string& path) const {
    std::error_code ec;
    return fs::remove(path, ec) && !ec;
}

bool FileUtils::writeFileAtomically(const std::string& path, const std::string& bytes, int* error) const {
    // The errno of the first step that failed, for the caller's message.
    int failure = 0;
    auto step = [&failure](bool ok) {
        if (!ok && failure == 0) failure = errno != 0 ? errno : EIO;
        return ok;
    };
    if (error) *error = 0;
    if (path.empty() || path.back() == '/') {
        if (error) *error = EINVAL;
        return false;
    }
    std::string dir = fs::path(path).parent_path().string();
    std::string temp = path + ".tmpXXXXXX";
    errno = 0;
    int fd = ::mkstemp(temp.data());
    if (!step(fd >= 0)) {
        if (error) *error = failure;
        return false;
    }
    errno = 0;
    bool ok = step(::fchmod(fd, 0644) == 0) && step(writeAll(fd, bytes)) && step(::fsync(fd) == 0);
    errno = 0;
    ok = step(::close(fd) == 0) && ok;
    errno = 0;
    if (ok && beforeRename_) ok = step(beforeRename_(temp));
    errno = 0;
    if (ok) ok = step(::rename(temp.c_str(), path.c_str()) == 0);
    if (!ok) {
        ::unlink(temp.c_str());
        if (error) *error = failure;
        return false;
    }
    syncDirectory(dir);
    return true;
}

}  // namespace eng
