// Where the programs look for their data: beside themselves when installed,
// else in the build tree.
#include "desktop/DataLocation.cpp"

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

TEST(DataLocation, AnInstalledProgramReadsTheDataBesideItself) {
    const fs::path prefix = fs::temp_directory_path() / ("palisade-prefix-" + std::to_string(::getpid()));
    fs::create_directories(prefix / "bin");
    const std::string exe = (prefix / "bin" / "palisade").string();
    EXPECT_EQ(defaultDataDir("/build/data", exe), "/build/data");
    // A share/palisade without the game's folders is not the data.
    fs::create_directories(prefix / "share" / "palisade");
    EXPECT_EQ(defaultDataDir("/build/data", exe), "/build/data");
    fs::create_directories(prefix / "share" / "palisade" / "ini");
    EXPECT_EQ(defaultDataDir("/build/data", exe), (prefix / "share" / "palisade").string());
    fs::remove_all(prefix);
    // This test binary is not installed: the build tree's data.
    EXPECT_EQ(defaultDataDir("/build/data"), "/build/data");
}

}  // namespace
