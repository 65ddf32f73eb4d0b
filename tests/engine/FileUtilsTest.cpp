#include "engine/FileUtils.h"
#include "engine/Log.h"

#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using eng::FileUtils;

// Puts the file utilities on scratch roots and restores them afterwards.
class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        FileUtils& f = FileUtils::getInstance();
        oldData_ = f.getDataRoot();
        oldOverlay_ = f.getOverlayRoot();
        oldPaths_ = f.getSearchPaths();
        f.setDataRoot(scratch.file("data"));
        f.setOverlayRoot(scratch.file("overlay"));
        f.setSearchPaths({"pc", "en", ""});
    }
    void TearDown() override {
        FileUtils& f = FileUtils::getInstance();
        f.setDataRoot(oldData_);
        f.setOverlayRoot(oldOverlay_);
        f.setSearchPaths(oldPaths_);
        f.setBeforeRenameHook({});
    }

    ScratchDir scratch;
    FileUtils& files = FileUtils::getInstance();

private:
    std::string oldData_, oldOverlay_;
    std::vector<std::string> oldPaths_;
};

TEST_F(FileUtilsTest, SearchOrderIsRootThenSearchPath) {
    scratch.put("data/a.txt", "data root");
    EXPECT_EQ(files.getStringFromFile("a.txt"), "data root");
    scratch.put("data/en/a.txt", "data en");
    EXPECT_EQ(files.getStringFromFile("a.txt"), "data en");
    scratch.put("data/pc/a.txt", "data pc");
    EXPECT_EQ(files.getStringFromFile("a.txt"), "data pc");
    // The overlay's plain root beats even the data root's "pc" folder.
    scratch.put("overlay/a.txt", "overlay root");
    EXPECT_EQ(files.getStringFromFile("a.txt"), "overlay root");
    scratch.put("overlay/en/a.txt", "overlay en");
    EXPECT_EQ(files.fullPathForFilename("a.txt"), scratch.file("overlay/en/a.txt"));

    files.setOverlayRoot("");
    EXPECT_EQ(files.getStringFromFile("a.txt"), "data pc");
}

TEST_F(FileUtilsTest, MissingFilesAndDirectoriesAreNotFound) {
    scratch.put("data/ini/x.xml", "<x/>");
    EXPECT_TRUE(files.isFileExist("ini/x.xml"));
    EXPECT_FALSE(files.isFileExist("ini"));  // a directory is not a file
    EXPECT_FALSE(files.isFileExist("ini/y.xml"));
    EXPECT_EQ(files.fullPathForFilename("ini/y.xml"), "");
    EXPECT_EQ(files.getDataFromFile("ini/y.xml"), "");
    EXPECT_EQ(files.fullPathForFilename(""), "");
}

// Names come from content, so they reach only the game's folders: the
// overlay and the data root under the search paths, and as full paths also
// the writable directory. Full paths there are taken as they stand; names
// that climb out with "../", or full paths elsewhere, are refused with a log
// line, while a "../" that stays inside a root still works.
TEST_F(FileUtilsTest, NamesReachOnlyTheGamesFolders) {
    files.setWritablePath(scratch.file("save"));
    scratch.put("data/ini/a.xml", "a");
    scratch.put("overlay/o.txt", "o");
    scratch.put("save/b.bin", std::string("a\0b", 3));
    scratch.put("secret.txt", "secret");
    struct Case {
        std::string name;
        std::string content;  // empty: nothing read
        bool logged;
    };
    const Case cases[] = {
        {"ini/a.xml", "a", false},
        {"pc/../ini/a.xml", "a", false},
        {"ini/../../data/ini/a.xml", "a", false},  // out of the data root and back in
        {"../../secret.txt", "", true},
        {"../../../../../../../../etc/passwd", "", true},
        {scratch.file("data/ini/a.xml"), "a", false},
        {scratch.file("overlay/o.txt"), "o", false},
        {scratch.file("save/b.bin"), std::string("a\0b", 3), false},
        {scratch.file("save/none.bin"), "", false},
        {scratch.file("secret.txt"), "", true},
        {scratch.file("data/../secret.txt"), "", true},
        {scratch.file("save/../secret.txt"), "", true},
        {"/etc/passwd", "", true},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines;
        eng::LogSink old = eng::setLogSink([&](std::string_view line) { lines.emplace_back(line); });
        const std::string content = files.getDataFromFile(c.name);
        const bool exists = files.isFileExist(c.name);
        eng::setLogSink(old);
        EXPECT_EQ(content, c.content) << c.name;
        EXPECT_EQ(exists, !c.content.empty()) << c.name;
        EXPECT_EQ(!lines.empty(), c.logged) << c.name;
        if (c.logged && !lines.empty()) {
            EXPECT_EQ(lines[0], "FileUtils: [" + c.name + "] lies outside the game's folders; not read");
        }
    }
    EXPECT_EQ(files.fullPathForFilename(scratch.file("save/b.bin")), scratch.file("save/b.bin"));
}

TEST_F(FileUtilsTest, RelativePathsDoNotFallBackToTheWorkingDirectory) {
    scratch.put("cwd/only-here.txt", "x");
    char old[4096];
    ASSERT_NE(getcwd(old, sizeof old), nullptr);
    ASSERT_EQ(chdir(scratch.file("cwd").c_str()), 0);
    const bool found = files.isFileExist("only-here.txt");
    ASSERT_EQ(chdir(old), 0);
    EXPECT_FALSE(found);
}

TEST_F(FileUtilsTest, WritablePathFollowsEnvironmentAndOverride) {
    const std::string saved = files.getWritablePath();
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const char* oldHome = std::getenv("HOME");
    std::string xdgCopy = oldXdg ? oldXdg : "", homeCopy = oldHome ? oldHome : "";

    files.setWritablePath("");
    setenv("XDG_DATA_HOME", "/xdg/share", 1);
    setenv("HOME", "/home/someone", 1);
    EXPECT_EQ(files.getWritablePath(), "/xdg/share/palisade/");
    setenv("XDG_DATA_HOME", "", 1);
    EXPECT_EQ(files.getWritablePath(), "/home/someone/.local/share/palisade/");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(files.getWritablePath(), "/home/someone/.local/share/palisade/");
    files.setWritablePath("/saves/here");
    EXPECT_EQ(files.getWritablePath(), "/saves/here/");

    oldXdg ? setenv("XDG_DATA_HOME", xdgCopy.c_str(), 1) : unsetenv("XDG_DATA_HOME");
    oldHome ? setenv("HOME", homeCopy.c_str(), 1) : unsetenv("HOME");
    files.setWritablePath(saved);
}

TEST_F(FileUtilsTest, CreateDirectoryMakesParentsAndRemoveFileDeletes) {
    EXPECT_TRUE(files.createDirectory(scratch.file("a/b/c")));
    EXPECT_TRUE(files.createDirectory(scratch.file("a/b/c")));  // already there
    scratch.put("a/file", "x");
    EXPECT_FALSE(files.createDirectory(scratch.file("a/file/d")));
    EXPECT_TRUE(files.removeFile(scratch.file("a/file")));
    EXPECT_FALSE(scratch.exists("a/file"));
    EXPECT_FALSE(files.removeFile(scratch.file("a/file")));
}

// Names of the files in `dir`, to see that no temporary file is left over.
std::vector<std::string> listDir(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(FileUtilsTest, AtomicWriteCreatesAndReplaces) {
    const std::string target = scratch.file("save.dat");
    ASSERT_TRUE(files.writeFileAtomically(target, std::string("one\0two", 7)));
    EXPECT_EQ(scratch.read("save.dat"), std::string("one\0two", 7));
    ASSERT_TRUE(files.writeFileAtomically(target, ""));
    EXPECT_EQ(scratch.read("save.dat"), "");
    ASSERT_TRUE(files.writeFileAtomically(target, "three"));
    EXPECT_EQ(scratch.read("save.dat"), "three");
    EXPECT_EQ(listDir(scratch.dir()), std::vector<std::string>{"save.dat"});
}

TEST_F(FileUtilsTest, AtomicWriteFailureLeavesTheOldFile) {
    scratch.put("save.dat", "good");
    // The rename step fails: the temporary file is complete but never lands.
    std::string seenTemp;
    files.setBeforeRenameHook([&](const std::string& temp) {
        seenTemp = temp;
        return false;
    });
    EXPECT_FALSE(files.writeFileAtomically(scratch.file("save.dat"), "new"));
    EXPECT_EQ(scratch.read("save.dat"), "good");
    EXPECT_NE(seenTemp.find(scratch.file("save.dat")), std::string::npos);  // beside the target
    EXPECT_EQ(listDir(scratch.dir()), std::vector<std::string>{"save.dat"});
    files.setBeforeRenameHook({});

    // Targets that cannot be written at all.
    EXPECT_FALSE(files.writeFileAtomically(scratch.file("no/such/dir/save.dat"), "x"));
    std::filesystem::create_directories(scratch.file("adir/inner"));
    EXPECT_FALSE(files.writeFileAtomically(scratch.file("adir"), "x"));
    EXPECT_TRUE(std::filesystem::is_directory(scratch.file("adir/inner")));
    EXPECT_FALSE(files.writeFileAtomically("", "x"));
}

// A failed write says why, so the save can tell the player.
TEST_F(FileUtilsTest, AtomicWriteFailureNamesItsErrno) {
    std::filesystem::create_directories(scratch.file("adir/inner"));
    struct Case {
        const char* what;
        std::string path;
        int hookErrno;  // -1: no hook
        int expected;
    } cases[] = {
        {"a missing folder", scratch.file("no/such/dir/save.dat"), -1, ENOENT},
        {"a directory in the way", scratch.file("adir"), -1, EISDIR},
        {"no name", "", -1, EINVAL},
        {"a full disk", scratch.file("save.dat"), ENOSPC, ENOSPC},
        {"a failure without errno", scratch.file("save.dat"), 0, EIO},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.hookErrno >= 0) {
            files.setBeforeRenameHook([&c](const std::string&) {
                errno = c.hookErrno;
                return false;
            });
        }
        int error = -1;
        EXPECT_FALSE(files.writeFileAtomically(c.path, "x", &error));
        EXPECT_EQ(error, c.expected);
        files.setBeforeRenameHook({});
    }
    int error = -1;
    ASSERT_TRUE(files.writeFileAtomically(scratch.file("save.dat"), "x", &error));
    EXPECT_EQ(error, 0);
}

TEST_F(FileUtilsTest, ProcessKilledBeforeRenameLeavesTheOldFile) {
    scratch.put("save.dat", "good");
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Dies the hard way once the new bytes are on disk, before the rename.
        files.setBeforeRenameHook([](const std::string&) -> bool { _exit(7); });
        files.writeFileAtomically(scratch.file("save.dat"), std::string(100000, 'n'));
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 7);  // the child really stopped in the window
    EXPECT_EQ(scratch.read("save.dat"), "good");
}

}  // namespace

// A full path found under a relative root is absolute, so it can be handed
// back to the file utilities (a font's page file beside the font).
TEST(FileUtilsRelativeRoot, FullPathsAreAbsoluteAndResolveAgain) {
    auto& files = eng::FileUtils::getInstance();
    std::string oldRoot = files.getDataRoot();
    std::string dir = "fileutils-relative-root";
    std::filesystem::create_directories(dir + "/fonts");
    { std::ofstream(dir + "/fonts/a.fnt") << "x"; }
    files.setDataRoot(dir);
    std::string full = files.fullPathForFilename("fonts/a.fnt");
    ASSERT_FALSE(full.empty());
    EXPECT_EQ(full.front(), '/');
    EXPECT_EQ(files.fullPathForFilename(full), full);
    files.setDataRoot(oldRoot);
    std::filesystem::remove_all(dir);
}
