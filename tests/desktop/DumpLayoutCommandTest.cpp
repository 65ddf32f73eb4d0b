// palisade-tool dump-layout on layouts it must refuse: XML that does not
// parse, and nesting too deep to build. Built into this test binary from
// the command's own source.
#include "desktop/tool/DumpLayoutCommand.cpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "support/DataRootSwap.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace {

struct Result {
    int code;
    std::string out, err;
};

// Each test runs with the tool fixtures as data root, a reset Director and a silent log. TearDown
// puts back the sink and the data root, because both outlive a single test in this process.
class DumpLayoutCommand : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Director::getInstance().reset();
        dataRoot_.enter(std::string(PALISADE_FIXTURES) + "/tool");
        oldSink_ = eng::setLogSink([](std::string_view) {});
    }
    void TearDown() override {
        eng::setLogSink(oldSink_);
        dataRoot_.leave();
        eng::Director::getInstance().reset();
    }

    // A layout file of its own for this test, removed afterwards.
    static std::string scratchFile(const char* name) {
        // The process id in the name keeps test binaries running at the same time off each other's
        // files. Only the path is made here; the caller writes the file and removes it.
        return (std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + "_" + name)).string();
    }

    static Result dump(const std::string& file) {
        std::ostringstream out, err;
        // The command writes to std::cout and std::cerr, so their buffers are swapped for the time
        // of the call. They must be put back before this function returns, or the global streams
        // would point at the buffers of destroyed local ones.
        std::streambuf* oldOut = std::cout.rdbuf(out.rdbuf());
        std::streambuf* oldErr = std::cerr.rdbuf(err.rdbuf());
        const int code = runDumpLayout({file});
        std::cout.rdbuf(oldOut);
        std::cerr.rdbuf(oldErr);
        return {code, out.str(), err.str()};
    }

private:
    DataRootSwap dataRoot_;
    eng::LogSink oldSink_;
};

TEST_F(DumpLayoutCommand, NamesTheParseErrorAndItsByteOffset) {
    const Result r = dump("unparsable-layout.xml");
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, "");
    // The whole line is compared, so the file name, the parser's reason and the byte offset are
    // all fixed. A file that cannot be read gets a message of its own instead of a parse error.
    EXPECT_EQ(r.err, "dump-layout: [unparsable-layout.xml] is not an XML document (Start-end tags mismatch at byte 80)\n");
    EXPECT_EQ(dump("no-such-layout.xml").err, "dump-layout: [no-such-layout.xml] cannot be read\n");
}

TEST_F(DumpLayoutCommand, RefusesNestingDeeperThanTheLimitInTheFileOrItsTemplates) {
    const Result deep = dump("deep-layout.xml");
    EXPECT_EQ(deep.code, 1);
    EXPECT_EQ(deep.out, "");
    EXPECT_EQ(deep.err,
              "dump-layout: [deep-layout.xml] nests elements deeper than 100 levels (at byte 1413); nothing is built\n");
    const Result viaTemplate = dump("uses-deep-template.xml");
    EXPECT_EQ(viaTemplate.code, 1);
    EXPECT_EQ(viaTemplate.out, "");
    // The message names the template that is too deep, not the file given on the command line.
    EXPECT_NE(viaTemplate.err.find("[deep-layout.xml] nests elements deeper than 100 levels"), std::string::npos)
        << viaTemplate.err;
}

TEST_F(DumpLayoutCommand, SurvivesTwentyThousandLevels) {
    // Building this recursively would exhaust the stack.
    const std::string file = scratchFile("palisade_dump_deep.xml");
    {
        // The inner block closes the stream, and so flushes it, before dump reads the file. Each
        // of the 10000 rounds adds two levels, a children and a node, which with the root makes
        // 20001.
        std::ofstream out(file, std::ios::binary);
        out << "<node type=\"node\">";
        for (int i = 0; i < 10000; ++i) out << "<children><node type=\"node\">";
        for (int i = 0; i < 10000; ++i) out << "</node></children>";
        out << "</node>\n";
    }
    const Result r = dump(file);
    // Removed before the checks, so a failing one leaves no file behind.
    std::filesystem::remove(file);
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("nests elements deeper than 100 levels"), std::string::npos) << r.err;
}

TEST_F(DumpLayoutCommand, BuildsALayoutAtTheLimit) {
    // 1 + 2 x 49 levels of node and children, and an empty "children" at
    // level 100.
    const std::string file = scratchFile("palisade_dump_limit.xml");
    {
        std::ofstream out(file, std::ios::binary);
        out << "<node type=\"node\">";
        for (int i = 0; i < 49; ++i) out << "<children><node type=\"node\">";
        out << "<children/>";
        for (int i = 0; i < 49; ++i) out << "</node></children>";
        out << "</node>\n";
    }
    const Result r = dump(file);
    std::filesystem::remove(file);
    EXPECT_EQ(r.code, 0) << r.err;
    std::istringstream lines(r.out);
    int count = 0;
    std::string last;
    // One line is printed for each node and none for the children elements: the root and 49 nested
    // nodes give 50 lines. The last is the deepest node, indented two spaces for each of the 49
    // nodes above it, so its text starts at column 98.
    for (std::string line; std::getline(lines, line); ++count) last = line;
    EXPECT_EQ(count, 50);
    EXPECT_EQ(last.find("eng::Node"), size_t(2 * 49)) << last;
}

}  // namespace
