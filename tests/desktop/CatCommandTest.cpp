// palisade-tool cat on files that are not plain documents: damaged and odd
// containers, binary files and deeply nested saves. Built into this test
// binary from the command's own source.
#include "desktop/tool/CatCommand.cpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "engine/Log.h"

namespace {

const std::string kTool = std::string(PALISADE_FIXTURES) + "/tool/";

struct Result {
    int code;
    std::string out, err;
};

Result cat(const ToolArgs& args) {
    std::ostringstream out, err;
    std::streambuf* oldOut = std::cout.rdbuf(out.rdbuf());
    std::streambuf* oldErr = std::cerr.rdbuf(err.rdbuf());
    const int code = runCat(args);
    std::cout.rdbuf(oldOut);
    std::cerr.rdbuf(oldErr);
    return {code, out.str(), err.str()};
}

TEST(CatCommand, ReadsEntriesAsTheGameDoesAndNamesWhatIsNotADocument) {
    const std::string save = "<root>\n  <version value=\"2\" />\n  <gold value=\"120\" />\n</root>\n";
    const std::string damaged = kTool + "damaged-tail.dat";
    const std::string binary = kTool + "binary-not-container.bin";
    struct Case {
        ToolArgs args;
        int code;
        std::string out;
        const char* err;  // a part of what stderr says; "" for nothing
    };
    const Case cases[] = {
        // The first entry is whole: it reads, and the damage is noted.
        {{damaged}, 0, save, "is damaged from byte 82"},
        {{damaged, "savedata.xml"}, 0, save, "is damaged from byte 82"},
        {{damaged, "other.xml"}, 1, "", "has no entry other.xml (entries: savedata.xml); it is damaged from byte 82"},
        // An entry with an empty name does not hide the ones after it.
        {{kTool + "empty-first-name.dat", "ini/levels.xml"}, 0, "<levels>\n  <level index=\"1\" />\n</levels>\n", ""},
        // Binary bytes are described, never printed.
        {{binary}, 1, "", "is neither a container nor XML: 29 bytes of binary data"},
        {{binary, "savedata.xml"}, 1, "", "is not a container"},
        {{kTool + "deep-layout.xml", "savedata.xml"}, 1, "", "is a plain XML document, not a container"},
        // Text that does not parse is shown as it stands, and fails.
        {{kTool + "unparsable-layout.xml"}, 1,
         "<node type=\"node\" name=\"screen\">\n  <children>\n    <node type=\"node\" name=\"ok\"></nod>\n  </children>\n</node>\n",
         "is not well-formed XML (Start-end tags mismatch at byte"},
    };
    for (const Case& c : cases) {
        const Result r = cat(c.args);
        const std::string label = c.args.back();
        EXPECT_EQ(r.code, c.code) << label << "\n" << r.err;
        EXPECT_EQ(r.out, c.out) << label;
        if (*c.err) {
            EXPECT_NE(r.err.find(c.err), std::string::npos) << label << ": " << r.err;
        } else {
            EXPECT_EQ(r.err, "") << label;
        }
    }
}

TEST(CatCommand, IndentationOfADeepSaveStopsGrowing) {
    const std::string file = kTool + "deeply-nested-save.dat";
    const Result r = cat({file});
    ASSERT_EQ(r.code, 0) << r.err;
    std::string bytes;
    ASSERT_TRUE(readToolFile(file, bytes));
    const std::string text = toStr(readEntry(bytes, "savedata.xml"));
    // 3000 levels indented in full would print about 18 MB.
    EXPECT_LT(r.out.size(), 2 * text.size());
    size_t widest = 0;
    std::istringstream lines(r.out);
    for (std::string line; std::getline(lines, line);) widest = std::max(widest, line.find_first_not_of(' '));
    EXPECT_EQ(widest, size_t(2 * kMaxIndentLevels));
    // What is printed is still the same document.
    pugi::xml_document printed, stored;
    ASSERT_TRUE(printed.load_string(r.out.c_str()));
    ASSERT_TRUE(stored.load_string(text.c_str()));
    EXPECT_EQ(documentText(printed), documentText(stored));
}

TEST(CatCommand, ShallowDocumentsPrintAsBefore) {
    // Up to the indentation limit (here <t> stands at it) the output is
    // pugixml's own indented form.
    std::string xml = "<r a=\"&amp;\">";
    for (int i = 1; i < kMaxIndentLevels; ++i) xml += "<e>";
    xml += "<t>x</t>";
    for (int i = 1; i < kMaxIndentLevels; ++i) xml += "</e>";
    xml += "<s/></r>";
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(xml.c_str()));
    std::ostringstream expected;
    doc.save(expected, "  ", pugi::format_indent | pugi::format_no_declaration);
    std::ostringstream out;
    std::streambuf* old = std::cout.rdbuf(out.rdbuf());
    printDocument(doc);
    std::cout.rdbuf(old);
    EXPECT_EQ(out.str(), expected.str());
}

}  // namespace
