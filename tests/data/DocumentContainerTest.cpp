/*
 * Checks document storage from the bottom up: byte transforms, encoded blocks, length-prefixed
 * chunks, named container entries, and finally whole XML documents loaded and saved through files.
 * Damaged blocks must decode to nothing, and the loader must answer a failed load with an empty
 * document instead of a null pointer. The fixture points the process-wide FileUtils at a fixture
 * tree and puts its settings back afterwards, so a test may change the data root or search paths
 * freely. Saves land in the scratch directory, which leaves the fixture tree unchanged.
 */
#include "documents/BlockCodec.h"
#include "documents/ByteTransform.h"
#include "documents/Container.h"
#include "documents/DocumentLoader.h"

#include "support/ScratchDir.h"
#include "engine/Log.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using eng::FileUtils;

// Runs each test on the fixture data root and captures the engine log.
class DocumentContainerTest : public ::testing::Test {
protected:
    // FileUtils and the log sink outlive a test, so their settings are stored before they are
    // replaced.
    void SetUp() override {
        FileUtils& f = FileUtils::getInstance();
        oldRoot_ = f.getDataRoot();
        oldOverlay_ = f.getOverlayRoot();
        oldPaths_ = f.getSearchPaths();
        f.setDataRoot(std::string(PALISADE_FIXTURES) + "/data/root");
        f.setOverlayRoot("");
        f.setSearchPaths({""});
        // The sink captures this fixture and must be replaced before the fixture dies. Each view
        // is copied into a string, because its text may not outlast the call.
        oldSink_ = eng::setLogSink([this](std::string_view line) { logLines.emplace_back(line); });
    }
    void TearDown() override {
        eng::setLogSink(oldSink_);
        FileUtils& f = FileUtils::getInstance();
        f.setDataRoot(oldRoot_);
        f.setOverlayRoot(oldOverlay_);
        f.setSearchPaths(oldPaths_);
        // The hook has no stored value to return to, so it is emptied. One left behind could make
        // saves in later tests fail.
        f.setBeforeRenameHook({});
    }

    // Fixture copies of a document name their origin in this attribute, so it tells which one was
    // loaded. An empty document gives an empty string, because pugixml lets lookups run on null
    // nodes.
    static std::string rootAttr(const DocPtr& doc) {
        return doc->document_element().attribute("source").as_string();
    }

    ScratchDir scratch;
    std::vector<std::string> logLines;

private:
    std::string oldRoot_, oldOverlay_;
    std::vector<std::string> oldPaths_;
    eng::LogSink oldSink_;
};

TEST_F(DocumentContainerTest, EachTransformIsABijectionUndoneByItsInverse) {
    for (int type = 0; type < kByteTransformCount; ++type) {
        std::set<int> images;
        int moved = 0;
        for (int b = 0; b < 256; ++b) {
            uint8_t t = transformByte(type, uint8_t(b));
            images.insert(t);
            moved += t != b;
            EXPECT_EQ(untransformByte(type, t), b) << "type " << type << " byte " << b;
        }
        // 256 inputs with 256 distinct images means no two bytes collide, so the transform can be
        // undone.
        EXPECT_EQ(images.size(), 256u) << "type " << type;
        if (type == 0) {
            EXPECT_EQ(moved, 0);
        } else {
            EXPECT_GT(moved, 200) << "type " << type << " barely hides the text";
        }
    }
}

// A block of any type decodes back to its payload.
CryptoData blockOfType(int type, const std::string& text) {
    CryptoData block;
    block.push_back(uint8_t(type));
    // The count goes lowest byte first: a 13-character text gives 13, 0, 0, 0, and the whole block
    // takes 1 + 4 + 13 = 18 bytes.
    for (int i = 0; i < 4; ++i) block.push_back(uint8_t(text.size() >> (8 * i)));
    for (char c : text) block.push_back(transformByte(type, uint8_t(c)));
    return block;
}

TEST_F(DocumentContainerTest, BlocksEncodeWithTypeOneAndDecodeAnyType) {
    CryptoData block = encode(CryptoData("ab"));
    // One type byte, four count bytes and two payload bytes. The assertion stops the test before
    // the indexing below could run past a shorter block.
    ASSERT_EQ(block.size(), 7u);
    EXPECT_EQ(block[0], 1);
    EXPECT_EQ(block[1], 2);
    EXPECT_EQ(block[2] | block[3] | block[4], 0);
    EXPECT_EQ(block[5], transformByte(1, 'a'));
    EXPECT_EQ(toStr(decode(block)), "ab");

    const std::string text = "<root a=\"1\"/>";
    for (int type = 0; type < kByteTransformCount; ++type) {
        EXPECT_EQ(toStr(decode(blockOfType(type, text))), text) << type;
    }
}

TEST_F(DocumentContainerTest, DamagedBlocksDecodeEmpty) {
    CryptoData good = encode(CryptoData("hello"));
    // Four bytes cut the five-byte header itself, so the count is incomplete.
    CryptoData shortBlock(good.begin(), good.begin() + 4);
    CryptoData zeroCount = good;
    zeroCount[1] = 0;
    CryptoData negativeCount = good;
    // Byte 4 is the top byte of the count. Setting its high bit turns 5 into 0x80000005, which is
    // negative as a signed 32-bit number.
    negativeCount[4] = 0x80;
    CryptoData truncated(good.begin(), good.end() - 1);
    CryptoData unknownType = good;
    // This case holds only while 9 is not a known transform type. If the set of types grows that
    // far, a larger number is needed here.
    unknownType[0] = 9;
    for (const CryptoData* b : {&shortBlock, &zeroCount, &negativeCount, &truncated, &unknownType}) {
        EXPECT_TRUE(decode(*b).empty());
    }
    EXPECT_TRUE(decode(CryptoData()).empty());
    // Extra bytes after the payload are not part of it.
    CryptoData longer = good;
    longer.push_back('!');
    EXPECT_EQ(toStr(decode(longer)), "hello");
}

TEST_F(DocumentContainerTest, CryptoDataTextStopsAtZeroByte) {
    // The length is passed explicitly because a string built from the bare literal would end at
    // the zero byte. bytes() must keep all five, while both text conversions stop after two.
    CryptoData d(std::string("ab\0cd", 5));
    EXPECT_EQ(d.size(), 5u);
    EXPECT_EQ(toStr(d), "ab");
    EXPECT_EQ(std::string(d), "ab");
    EXPECT_EQ(d.bytes(), std::string("ab\0cd", 5));
    d = std::string("xyz");
    EXPECT_EQ(toStr(toData("xyz")), toStr(d));
}

TEST_F(DocumentContainerTest, ContainerWithTwoEntriesGivesEachByName) {
    // Entries carry their own lengths, so a container with several is simply their bytes joined
    // end to end.
    std::string bytes = makeContainer("first.xml", CryptoData("<a/>")) + makeContainer("second.xml", CryptoData("<b/>"));
    EXPECT_EQ(toStr(readEntry(bytes, "first.xml")), "<a/>");
    EXPECT_EQ(toStr(readEntry(bytes, "second.xml")), "<b/>");
    EXPECT_TRUE(readEntry(bytes, "third.xml").empty());
    EXPECT_TRUE(readEntry(bytes, "second").empty());  // names match whole

    scratch.put("two.dat", bytes);
    EXPECT_EQ(toStr(readFromFile(scratch.file("two.dat"), "second.xml")), "<b/>");
    EXPECT_TRUE(readFromFile(scratch.file("missing.dat"), "second.xml").empty());
}

TEST_F(DocumentContainerTest, ChunksRunningPastTheEndStopTheScan) {
    const std::string one = makeContainer("a.xml", CryptoData("<a/>"));
    const std::string two = one + makeContainer("b.xml", CryptoData("<b/>"));
    // Every cut through the second entry loses it but never the first.
    for (size_t cut = one.size(); cut < two.size(); ++cut) {
        const std::string cutBytes = two.substr(0, cut);
        EXPECT_TRUE(readEntry(cutBytes, "b.xml").empty()) << cut;
        EXPECT_EQ(toStr(readEntry(cutBytes, "a.xml")), "<a/>") << cut;
    }
    // A length far past the end, and a negative one.
    std::string huge = two;
    // Byte 3 is the top byte of a little-endian length, so 0x7f claims over two billion bytes
    // while the number stays positive.
    huge[one.size() + 3] = 0x7f;
    EXPECT_TRUE(readEntry(huge, "b.xml").empty());
    std::string negative = two;
    // Here the very first length in the bytes is spoiled. The scan finds the next chunk by
    // stepping over this one, so nothing behind it can be reached either.
    negative[3] = char(0xff);
    EXPECT_TRUE(readEntry(negative, "a.xml").empty());

    size_t cursor = 0;
    CryptoData chunk;
    // The length promises 5 bytes and only 3 follow. A failed read must leave the cursor where it
    // was.
    EXPECT_FALSE(readChunk(std::string("\x05\0\0\0abc", 7), cursor, chunk));
    EXPECT_EQ(cursor, 0u);
    // Two bytes are too few to hold even the length.
    EXPECT_FALSE(skipChunk(std::string("\x01\0", 2), cursor));
}

TEST_F(DocumentContainerTest, WriteChunkLaysLengthLittleEndian) {
    std::string out;
    // 258 is 0x0102, so its two low bytes differ and a swapped byte order would show: 2 comes
    // first, then 1.
    writeChunk(out, CryptoData(std::string(258, 'x')));
    ASSERT_EQ(out.size(), 262u);
    EXPECT_EQ(out.substr(0, 4), std::string("\x02\x01\0\0", 4));
    size_t cursor = 0;
    CryptoData back;
    ASSERT_TRUE(readChunk(out, cursor, back));
    EXPECT_EQ(cursor, out.size());
    EXPECT_EQ(back.size(), 258u);
}

TEST_F(DocumentContainerTest, ZeroLengthFilesGiveEmptyDocuments) {
    scratch.put("empty.dat", "");
    EXPECT_TRUE(readFromFile(scratch.file("empty.dat"), "x.xml").empty());
    // The empty container has no such entry, so the loader goes on to the plain file, which is
    // empty too.
    DocPtr fromContainer = loadDoc(scratch.file("empty.dat"), "ini/empty.xml");
    ASSERT_TRUE(fromContainer);
    EXPECT_FALSE(fromContainer->first_child());
    DocPtr plain = loadDoc("ini/empty.xml");
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->first_child());
    EXPECT_TRUE(logLines.empty());  // the file exists; it is just empty
}

TEST_F(DocumentContainerTest, DatLookupForIniDocuments) {
    // Only names under "ini/" that end in ".xml" map to a container, and subdirectories are kept.
    // The rest give an empty path, including "ini.xml", which lacks the slash.
    EXPECT_EQ(containerPathFor("ini/levels.xml"), "dat/levels.dat");
    EXPECT_EQ(containerPathFor("ini/gamescene/pause.xml"), "dat/gamescene/pause.dat");
    EXPECT_EQ(containerPathFor("lang/languages.xml"), "");
    EXPECT_EQ(containerPathFor("ini/readme.txt"), "");
    EXPECT_EQ(containerPathFor("ini.xml"), "");

    // The container's second entry wins over the plain file beside it.
    DocPtr levels = loadDoc("", "ini/levels.xml");
    EXPECT_EQ(rootAttr(levels), "container");
    EXPECT_EQ(levels->document_element().child("level").attribute("gold").as_int(), 250);
    // No container: the plain file.
    EXPECT_EQ(rootAttr(loadDoc("ini/maps/map1.xml")), "plain-only");
    EXPECT_EQ(rootAttr(loadDoc("lang/languages.xml")), "plain");
    // An explicit container without the entry also falls back.
    EXPECT_EQ(rootAttr(loadDoc("dat/levels.dat", "lang/languages.xml")), "plain");
    // Falling back from a container to the plain file is an ordinary case and must not be logged.
    EXPECT_TRUE(logLines.empty());

    // The container's absence through an overlay changes nothing else.
    FileUtils::getInstance().setSearchPaths({"nothing-here"});
    // Neither the container nor the plain file can be found now, and the document loaded earlier
    // under this name is not reused.
    EXPECT_FALSE(loadDoc("ini/levels.xml")->first_child());
}

TEST_F(DocumentContainerTest, UnreadableAndIllFormedPlainFiles) {
    DocPtr missing = loadDoc("ini/nowhere.xml");
    ASSERT_TRUE(missing);
    EXPECT_FALSE(missing->first_child());
    EXPECT_EQ(logLines, std::vector<std::string>{"cannot load xmlfile by path [ini/nowhere.xml]"});

    // A missing file is logged but an ill-formed one is not, so the earlier line has to go before
    // the log is checked again.
    logLines.clear();
    DocPtr broken = loadDoc("ini/illformed.xml");
    ASSERT_TRUE(broken);
    EXPECT_FALSE(broken->first_child());  // not half a document
    EXPECT_TRUE(logLines.empty());

    // A container entry that does not parse falls back to the plain file.
    scratch.put("bad.dat", makeContainer("ini/levels.xml", CryptoData("<levels><unclosed>")));
    EXPECT_EQ(rootAttr(loadDoc(scratch.file("bad.dat"), "ini/levels.xml")), "plain");
}

TEST_F(DocumentContainerTest, SavedDocumentsReadBackEqualWithAwkwardText) {
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("root");
    // "&amp;" must come back as those five characters, so its ampersand has to be escaped again on
    // saving. The literal with \x01 is split because a hex escape would otherwise take in the 2
    // that follows.
    const std::vector<std::string> values = {
        "a<b", "fish & chips", "say \"hi\"", "it's", "</root>", "&amp;", "]]>", "line\nbreak\ttab",
        "1\x01" "2", "caf\xc3\xa9",
    };
    for (size_t i = 0; i < values.size(); ++i) {
        pugi::xml_node e = root.append_child(("k" + std::to_string(i)).c_str());
        e.append_attribute("value").set_value(values[i].c_str());
    }
    root.append_child("text").text().set("<&\"'>");

    ASSERT_TRUE(saveDoc(scratch.file("doc.dat"), "doc.xml", doc));
    ASSERT_TRUE(saveDoc("", scratch.file("doc.xml"), doc));
    // The same document must survive both routes, the encoded container entry and the plain file.
    for (DocPtr back : {loadDoc(scratch.file("doc.dat"), "doc.xml"), loadDoc(scratch.file("doc.xml"))}) {
        pugi::xml_node r = back->child("root");
        ASSERT_TRUE(r);
        for (size_t i = 0; i < values.size(); ++i) {
            EXPECT_EQ(r.child(("k" + std::to_string(i)).c_str()).attribute("value").as_string(), values[i]) << i;
        }
        // Both sides are C strings here, so EXPECT_EQ would compare pointers instead of text.
        EXPECT_STREQ(r.child("text").text().get(), "<&\"'>");
        // Comparing the full text also catches extra or reordered nodes, which the lookups by name
        // above would miss.
        EXPECT_EQ(documentText(*back), documentText(doc));
    }
    // Compact form: no declaration, no indentation.
    EXPECT_EQ(scratch.read("doc.xml").rfind("<root><k0 value=\"a&lt;b\"/>", 0), 0u);
}

TEST_F(DocumentContainerTest, FailedSaveKeepsTheOldContainer) {
    pugi::xml_document v1;
    v1.append_child("root").append_attribute("source").set_value("v1");
    ASSERT_TRUE(saveDoc(scratch.file("s.dat"), "s.xml", v1));
    const std::string before = scratch.read("s.dat");

    pugi::xml_document v2;
    v2.append_child("root").append_attribute("source").set_value("v2");
    // Returning false makes the save give up before the rename, so the new content does not
    // replace the old file.
    FileUtils::getInstance().setBeforeRenameHook([](const std::string&) { return false; });
    EXPECT_FALSE(saveDoc(scratch.file("s.dat"), "s.xml", v2));
    // With the hook cleared, the last save below can fail only because of its missing directory,
    // which saving does not create.
    FileUtils::getInstance().setBeforeRenameHook({});
    EXPECT_EQ(scratch.read("s.dat"), before);
    EXPECT_EQ(rootAttr(loadDoc(scratch.file("s.dat"), "s.xml")), "v1");

    EXPECT_FALSE(saveDoc(scratch.file("no/dir/s.dat"), "s.xml", v2));
}

TEST_F(DocumentContainerTest, SavesTheFoundFileForRelativeContainerPaths) {
    // A relative container path is written where the file utilities find it.
    scratch.put("packs/dat/x.dat", makeContainer("ini/x.xml", CryptoData("<x n=\"1\"/>")));
    FileUtils::getInstance().setDataRoot(scratch.file("packs"));
    pugi::xml_document doc;
    doc.append_child("x").append_attribute("n").set_value(2);
    ASSERT_TRUE(saveDoc("dat/x.dat", "ini/x.xml", doc));
    // The name leads back to dat/x.dat under the new data root. Reading 2 shows that this file was
    // replaced; a save to some other place would leave the 1 stored above.
    EXPECT_EQ(loadDoc("ini/x.xml")->child("x").attribute("n").as_int(), 2);
}

}  // namespace
