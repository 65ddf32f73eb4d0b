// The cat and pack commands of palisade-tool, built into this test binary
// from their own sources (the tool's executable is not linked here).
#include "desktop/tool/CatCommand.cpp"
#include "desktop/tool/PackCommand.cpp"

#include "support/ScratchDir.h"
#include "data/UserData.h"
#include "engine/Log.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using eng::FileUtils;

// Runs a command and keeps what it printed.
struct Result {
    int code;
    std::string out, err;
};

// Swaps string buffers into std::cout and std::cerr while the command runs. The buffers are local,
// so both streams must have their old ones back before this returns.
Result run(int (*command)(const ToolArgs&), const ToolArgs& args) {
    std::ostringstream out, err;
    std::streambuf* oldOut = std::cout.rdbuf(out.rdbuf());
    std::streambuf* oldErr = std::cerr.rdbuf(err.rdbuf());
    int code = command(args);
    std::cout.rdbuf(oldOut);
    std::cerr.rdbuf(oldErr);
    return {code, out.str(), err.str()};
}

class ToolCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        oldRoot_ = FileUtils::getInstance().getDataRoot();
        FileUtils::getInstance().setDataRoot(std::string(PALISADE_FIXTURES) + "/data/root");
        oldSink_ = eng::setLogSink([](std::string_view) {});
    }
    void TearDown() override {
        eng::setLogSink(oldSink_);
        FileUtils::getInstance().setDataRoot(oldRoot_);
    }
    ScratchDir scratch;

private:
    std::string oldRoot_;
    eng::LogSink oldSink_;
};

// A round trip: what runPack writes is read first through loadDoc and then through runCat.
TEST_F(ToolCommandsTest, PackThenCatGivesTheDocument) {
    scratch.put("in.xml", "<?xml version=\"1.0\"?>\n<levels>\n  <level gold=\"a &amp; b\"/>\n</levels>\n");
    Result pack = run(runPack, {scratch.file("in.xml"), scratch.file("out/levels.dat"), "ini/levels.xml"});
    ASSERT_EQ(pack.code, 0) << pack.err;
    // The compact text has neither the declaration nor the line breaks of the input, while the
    // ampersand is still escaped, so the value came through unchanged. runCat below prints the
    // same document indented by two spaces.
    EXPECT_EQ(documentText(*loadDoc(scratch.file("out/levels.dat"), "ini/levels.xml")),
              "<levels><level gold=\"a &amp; b\"/></levels>");

    Result named = run(runCat, {scratch.file("out/levels.dat"), "ini/levels.xml"});
    EXPECT_EQ(named.code, 0);
    EXPECT_EQ(named.out, "<levels>\n  <level gold=\"a &amp; b\" />\n</levels>\n");
    EXPECT_EQ(run(runCat, {scratch.file("out/levels.dat")}).out, named.out);  // first entry

    Result wrong = run(runCat, {scratch.file("out/levels.dat"), "ini/other.xml"});
    EXPECT_EQ(wrong.code, 1);
    EXPECT_NE(wrong.err.find("no entry ini/other.xml"), std::string::npos);
}

TEST_F(ToolCommandsTest, CatReadsContainersPlainFilesAndDocumentNames) {
    // Relative names are looked up under the fixture root set in SetUp. The source attribute tells
    // which copy was read, the container's entry or the plain file.
    Result second = run(runCat, {"dat/levels.dat", "ini/levels.xml"});
    EXPECT_EQ(second.code, 0);
    EXPECT_NE(second.out.find("source=\"container\""), std::string::npos);
    EXPECT_NE(run(runCat, {"dat/levels.dat"}).out.find("<other />"), std::string::npos);
    EXPECT_NE(run(runCat, {"lang/languages.xml"}).out.find("source=\"plain\""), std::string::npos);

    // A broken file is shown as it stands.
    EXPECT_EQ(run(runCat, {"ini/illformed.xml"}).out, "<levels><level index=\"0\"></levels>\n");
    // An entry name asks for a container, which this plain file is not, so the same file that was
    // shown above now gives 1. Code 2 is kept for a wrong call, such as one without arguments.
    EXPECT_EQ(run(runCat, {"ini/illformed.xml", "x"}).code, 1);
    EXPECT_EQ(run(runCat, {"ini/nowhere.xml"}).code, 1);
    EXPECT_EQ(run(runCat, {}).code, 2);
}

TEST_F(ToolCommandsTest, CatDecodesTheSaveFile) {
    // Drops any store left by an earlier test, so that its values stay out of this save. The
    // second destroy leaves runCat nothing but the file to go by.
    UserData::destroy();
    UserData::shared().write("gold_note", std::string("x<y"));
    ASSERT_TRUE(UserData::shared().save());
    UserData::destroy();
    Result byName = run(runCat, {"savedata.dat"});  // found in the save folder
    EXPECT_EQ(byName.code, 0) << byName.err;
    EXPECT_NE(byName.out.find("<gold_note value=\"x&lt;y\" />"), std::string::npos) << byName.out;
    // A new store starts at version 1 and its first save raises that to 2.
    EXPECT_NE(byName.out.find("<version value=\"2\" />"), std::string::npos);
}

TEST_F(ToolCommandsTest, PackRejectsBadInputAndKeepsTheOldOutput) {
    // Stands for an earlier good output; each failing call below names it as the target, and its
    // bytes must stay the same.
    scratch.put("old.dat", "old bytes");
    scratch.put("broken.xml", "<a><b></a>");
    Result broken = run(runPack, {scratch.file("broken.xml"), scratch.file("old.dat"), "ini/a.xml"});
    EXPECT_EQ(broken.code, 1);
    EXPECT_NE(broken.err.find("not an XML document"), std::string::npos);
    EXPECT_EQ(scratch.read("old.dat"), "old bytes");

    EXPECT_EQ(run(runPack, {scratch.file("missing.xml"), scratch.file("old.dat"), "ini/a.xml"}).code, 1);
    // Two arguments instead of three give 2 although broken.xml would give 1, so the arguments are
    // checked before the input is read. An empty entry name counts as a wrong call too.
    EXPECT_EQ(run(runPack, {scratch.file("broken.xml"), scratch.file("old.dat")}).code, 2);
    EXPECT_EQ(run(runPack, {"ini/levels.xml", scratch.file("old.dat"), ""}).code, 2);
    EXPECT_EQ(scratch.read("old.dat"), "old bytes");
}

}  // namespace
