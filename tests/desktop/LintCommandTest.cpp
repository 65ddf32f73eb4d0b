// palisade-tool lint with a mod's folder over the data: a file of the
// overlay that the game would trip over fails the lint, named at its place
// in the overlay. Built into this test binary from the command's source.
#include "desktop/tool/LintCommand.cpp"

#include <gtest/gtest.h>

#include <fstream>

namespace {

namespace fs = std::filesystem;

const std::string kTree = std::string(PALISADE_FIXTURES) + "/lint/tree";

struct Lint {
    int code;
    std::string out;
};

Lint lint(const ToolArgs& args) {
    ::testing::internal::CaptureStdout();
    const int code = runLint(args);
    return {code, ::testing::internal::GetCapturedStdout()};
}

TEST(LintCommand, ABrokenFileOfTheOverlayFailsAtItsOwnFileAndLine) {
    auto& files = eng::FileUtils::getInstance();
    const std::string oldOverlay = files.getOverlayRoot();
    const fs::path mod = fs::temp_directory_path() / ("palisade-lint-mod-" + std::to_string(::getpid()));
    fs::create_directories(mod / "ini/layers");
    std::ofstream(mod / "ini/layers/shop.xml") << "<layer type=\"layerext\">\n  <children>\n"
                                                  "    <node template=\"ini/layers/shop_button.xml\"/>\n"
                                                  "  </children>\n</layer>\n";
    const Lint clean = lint({kTree});
    EXPECT_EQ(clean.code, 0) << clean.out;
    // The tool's common --overlay sets the overlay, before or after "lint".
    files.setOverlayRoot(mod.string());
    const Lint modded = lint({kTree});
    files.setOverlayRoot(oldOverlay);
    fs::remove_all(mod);
    EXPECT_EQ(modded.code, 1);
    EXPECT_NE(modded.out.find(mod.string() + "/ini/layers/shop.xml:3: error: template [ini/layers/shop_button.xml] does not exist"),
              std::string::npos)
        << modded.out;
    EXPECT_NE(modded.out.find(", 1 errors"), std::string::npos) << modded.out;
}

TEST(LintCommand, AMissingOverlayFolderIsABadArgument) {
    auto& files = eng::FileUtils::getInstance();
    const std::string oldOverlay = files.getOverlayRoot();
    files.setOverlayRoot("/no/such/mod");
    ::testing::internal::CaptureStderr();
    const int code = runLint({kTree});
    const std::string err = ::testing::internal::GetCapturedStderr();
    files.setOverlayRoot(oldOverlay);
    EXPECT_EQ(code, 2);
    EXPECT_NE(err.find("[/no/such/mod] is not a folder"), std::string::npos) << err;
}

}  // namespace
