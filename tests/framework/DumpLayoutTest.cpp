// The dump-layout command of palisade-tool, built into this test binary from
// its own source (the tool's executable is not linked here).
#include "desktop/tool/DumpLayoutCommand.cpp"

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

#include "LayoutTestSupport.h"
#include "framework/ImageManager.h"

namespace {

// The outcome of one run of the command. The members stand in the order of the braces in dump's
// return, so reordering them would swap the two texts without a compile error.
struct Output {
    int code;
    std::string out, err;
};

// Runs the command inside the test process with the buffers of std::cout and std::cerr swapped for
// string streams. The old buffers must go back before the local streams are destroyed, or the
// global streams would keep pointing at dead memory.
Output dump(const ToolArgs& args) {
    std::ostringstream out, err;
    std::streambuf* oldOut = std::cout.rdbuf(out.rdbuf());
    std::streambuf* oldErr = std::cerr.rdbuf(err.rdbuf());
    int code = runDumpLayout(args);
    std::cout.rdbuf(oldOut);
    std::cerr.rdbuf(oldErr);
    return {code, out.str(), err.str()};
}

class DumpLayoutTest : public LayoutTest {};

// The whole text is compared, so indentation, field order and line ends are pinned: two spaces per
// level, as "ok" at depth 1 gets two and its "label" four. Lines of a plain eng::Node end at z,
// without event and action lists.
TEST_F(DumpLayoutTest, PrintsOneIndentedLinePerNode) {
    Output r = dump({"uses_template.xml"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out,
              "NodeExt_ name=\"screen\" tag=-1 pos=0x0 size=0x0 scale=1x1 visible=yes z=0 events=[] actions=[]\n"
              "  NodeExt_ name=\"ok\" tag=11 pos=50x2 size=0x0 scale=1x1 visible=yes z=0 events=[] actions=[]\n"
              "    eng::Node name=\"label\" tag=-1 pos=5x6 size=0x0 scale=1x1 visible=yes z=0\n"
              "    eng::Node name=\"badge\" tag=-1 pos=0x0 size=0x0 scale=1x1 visible=yes z=0\n");
}

// The lists hold names, not working objects: "bad" is printed although getAction("bad") gives null
// for the same layout in LayoutLoaderTest.
TEST_F(DumpLayoutTest, ListsEventAndActionNames) {
    Output r = dump({"card.xml"});
    EXPECT_EQ(r.code, 0);
    std::istringstream lines(r.out);
    std::string first;
    std::getline(lines, first);
    EXPECT_EQ(first,
              "NodeExt_ name=\"mycard\" tag=-1 pos=0x0 size=0x0 scale=1x1 visible=yes z=0 "
              "events=[appear,broken] actions=[bad,fade]");
}

// Exit code 2 stands for a wrong number of arguments, 1 for a file that gives no node.
TEST_F(DumpLayoutTest, BadArgumentsAndFilesFail) {
    LogCapture log;
    EXPECT_EQ(dump({}).code, 2);
    EXPECT_EQ(dump({"a.xml", "b.xml"}).code, 2);
    Output r = dump({"template-loop.xml"});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, "dump-layout: [template-loop.xml] builds no node\n");
    EXPECT_EQ(dump({"no-such-file.xml"}).code, 1);
}

TEST_F(DumpLayoutTest, ShowsMenuItemPicturesTextCallbackAndLabelFonts) {
    eng::FileUtils::getInstance().setDataRoot(std::string(PALISADE_FIXTURES) + "/widgets");
    // The image manager is shared by the process, so it is dropped before the atlas is loaded and
    // again after the dump; pictures then pass neither into this test nor out of it.
    ImageManager::destroy();
    ImageManager::shared().load_plist("ui.atlas.xml", "ui");
    Output r = dump({"dump_widgets.xml"});
    ImageManager::destroy();
    EXPECT_EQ(r.code, 0);
    EXPECT_NE(r.out.find("  kxMenuItem name=\"ok\" tag=-1 pos=100x50 size=80x40 scale=1x1 visible=yes z=0 events=[] "
                         "actions=[] imageN=\"ui::button.png\" imageS=\"ui::button_on.png\" imageD=\"\" text=\"AB\" "
                         "callback=\"runevent:go\"\n"),
              std::string::npos)
        << r.out;
    // The item's label, on its normal picture, and a label of the layout.
    EXPECT_NE(r.out.find("      Text name=\"text\" "), std::string::npos) << r.out;
    // The menu item's own line cannot match here: there text="AB" is followed by the callback, not
    // by a font.
    EXPECT_NE(r.out.find(" text=\"AB\" font=\"tiny.fnt\"\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("  Text name=\"title\" "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(" text=\"BA\" font=\"tiny.fnt\"\n"), std::string::npos) << r.out;
}

}  // namespace
