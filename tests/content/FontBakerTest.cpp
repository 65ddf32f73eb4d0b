// The bitmap font baker: its BMFont text parses, its glyph records point at
// real pixels on the page, and the glyph set covers the language files.
#include <gtest/gtest.h>

#include "ContentFiles.h"
#include "content/FontBaker.h"
#include "content/GlyphSet.h"
#include "content/Image.h"

using content_test::FntRecord;
using content_test::parseFnt;

namespace {

// Gathers code points in a glyph set, bakes them into a font text and a page image, and checks one
// against the other. The text is parsed into a flat list of tagged records; the two helpers here
// pull records out of it, one by building a map of copies keyed by code point, the other by
// pointing at the first record of a tag. The last test runs the same checks on fonts already in
// the build data, so those files have to exist before it runs.
std::map<int, FntRecord> charsById(const std::vector<FntRecord>& records) {
    std::map<int, FntRecord> out;
    for (const FntRecord& r : records)
        if (r.tag == "char") out[r.integer("id")] = r;
    return out;
}

// Returns a pointer into the caller's vector, so the vector must outlive it and stay unchanged;
// null when no record has the tag.
const FntRecord* first(const std::vector<FntRecord>& records, const std::string& tag) {
    for (const FntRecord& r : records)
        if (r.tag == tag) return &r;
    return nullptr;
}

}  // namespace

TEST(GlyphSet, CollectsAsciiAndTheTextsOfXmlFiles) {
    content::GlyphSet set;
    // A fresh set already holds printable ASCII: codes 32 to 126, which makes 95.
    EXPECT_EQ(set.codePoints().size(), 95u);
    set.addText("Ж\xE2\x80\xA6");    // Cyrillic Zhe and an ellipsis
    // 0xFF can never begin a UTF-8 character, and 0xD0 opens a two-byte one whose second byte is
    // absent here.
    set.addText("\xFF\xD0");         // malformed bytes: skipped
    set.addText("\t\n");             // control characters: not glyphs
    EXPECT_TRUE(set.contains(U'Ж'));
    EXPECT_TRUE(set.contains(U'…'));
    // 95 plus the two characters above; the malformed and control bytes added nothing.
    EXPECT_EQ(set.codePoints().size(), 97u);
    // The literal is split before "b" because b is a hex digit and would otherwise be read as part
    // of the \x96 escape.
    EXPECT_EQ(content::decodeUtf8("a\xD0\x96" "b"), (std::vector<char32_t>{U'a', U'Ж', U'b'}));
    EXPECT_EQ(content::encodeUtf8(U'Ж'), "\xD0\x96");
    EXPECT_FALSE(set.addFile("no/such/file.xml"));
}

TEST(FontBaker, BakedFontParsesAndItsGlyphsSitOnThePage) {
    content::GlyphSet glyphs;
    // The checks on "Ж" further down depend on this file bringing Cyrillic into the set; the ASCII
    // letters are there without it.
    ASSERT_TRUE(glyphs.addFile(std::string(PALISADE_CONTENT_LANG) + "/languages.xml"));
    content::FontBakeOptions options;
    options.ttfPath = std::string(PALISADE_FONT_DIR) + "/DejaVuSans.ttf";
    options.pixelSize = 20;
    options.pageFile = "test_20.png";
    content::BakedFont baked;
    std::string error;
    ASSERT_TRUE(content::bakeFont(options, glyphs, baked, error)) << error;
    EXPECT_EQ(baked.missing, "");

    auto records = parseFnt(baked.fnt);
    const FntRecord* common = first(records, "common");
    ASSERT_NE(common, nullptr);
    EXPECT_GT(common->integer("lineHeight"), 20);
    EXPECT_GT(common->integer("base"), 10);
    EXPECT_EQ(common->integer("scaleW"), baked.page.width());
    EXPECT_EQ(common->integer("scaleH"), baked.page.height());
    ASSERT_NE(first(records, "page"), nullptr);
    EXPECT_EQ(first(records, "page")->values.at("file"), "test_20.png");
    ASSERT_NE(first(records, "chars"), nullptr);

    auto chars = charsById(records);
    // A code point recorded twice would collapse into one map entry, so the map would fall short
    // of the declared count.
    EXPECT_EQ(int(chars.size()), first(records, "chars")->integer("count"));
    EXPECT_EQ(chars.size(), glyphs.codePoints().size());

    // A few glyphs by hand: a space has no picture but an advance; "A",
    // "j" (below the base line) and Cyrillic "Ж" have pictures with ink.
    ASSERT_TRUE(chars.count(' '));
    EXPECT_EQ(chars[' '].integer("width"), 0);
    EXPECT_GT(chars[' '].integer("xadvance"), 0);
    for (int id : {int('A'), int('j'), int(U'Ж')}) {
        // Must come before the lookup by brackets, which would insert a blank record for an absent
        // id.
        ASSERT_TRUE(chars.count(id)) << id;
        const FntRecord& g = chars[id];
        int x = g.integer("x"), y = g.integer("y"), w = g.integer("width"), h = g.integer("height");
        EXPECT_GT(w, 3) << id;
        EXPECT_GT(h, 3) << id;
        EXPECT_GT(g.integer("xadvance"), w / 2) << id;
        // Fatal, unlike the size checks above, because the loop below reads pixels up to these
        // edges.
        ASSERT_LE(x + w, baked.page.width());
        ASSERT_LE(y + h, baked.page.height());
        int ink = 0;
        for (int yy = y; yy < y + h; ++yy)
            for (int xx = x; xx < x + w; ++xx) ink += baked.page.pixel(xx, yy)[3] > 128 ? 1 : 0;
        // Pixels more than about half opaque must fill over an eighth of the box: in a 12 by 16
        // box, 192 / 8 = 24, so at least 25 of them.
        EXPECT_GT(ink, w * h / 8) << id;
    }
    // "j" reaches below the base line, "A" does not.
    EXPECT_GT(chars['j'].integer("yoffset") + chars['j'].integer("height"), common->integer("base"));
    // Both sides are distances down from the top of the line; the extra 1 allows for a row of
    // rounding at the foot of the letter.
    EXPECT_LE(chars['A'].integer("yoffset") + chars['A'].integer("height"), common->integer("base") + 1);
    // Capitals start near the top: same yoffset for "A" and "Ж".
    EXPECT_NEAR(chars['A'].integer("yoffset"), chars[int(U'Ж')].integer("yoffset"), 1);
}

TEST(FontBaker, OutlineWidensGlyphsAndAMissingFontFails) {
    content::GlyphSet glyphs;
    content::FontBakeOptions options;
    options.ttfPath = std::string(PALISADE_FONT_DIR) + "/DejaVuSans-Bold.ttf";
    options.pixelSize = 30;
    options.pageFile = "p.png";
    content::BakedFont plain, rimmed;
    std::string error;
    ASSERT_TRUE(content::bakeFont(options, glyphs, plain, error)) << error;
    // The only option that differs between the two bakes, so the differences in "H" come from it.
    // A rim of 3 on both sides would add 6 to the width, of which at least 5 is required, while
    // the left edge has to move by exactly 3.
    options.outline = 3;
    ASSERT_TRUE(content::bakeFont(options, glyphs, rimmed, error)) << error;
    auto a = charsById(parseFnt(plain.fnt)), b = charsById(parseFnt(rimmed.fnt));
    EXPECT_GE(b['H'].integer("width"), a['H'].integer("width") + 5);
    EXPECT_EQ(b['H'].integer("xoffset"), a['H'].integer("xoffset") - 3);

    options.ttfPath = "no/such/font.ttf";
    EXPECT_FALSE(content::bakeFont(options, glyphs, plain, error));
    EXPECT_NE(error.find("no/such/font.ttf"), std::string::npos);
}

TEST(FontBaker, ShippedFontsCoverEveryCharacterOfTheLanguageFiles) {
    const std::set<char32_t> needed = content_test::langCharacters(PALISADE_CONTENT_LANG);
    // Guards the loop over the needed characters below: an empty set would let it pass without
    // checking anything.
    ASSERT_TRUE(needed.count(U'Ж') || needed.count(U'ж')) << "the Russian texts are read";
    for (const char* name : {"main_24", "main_32", "bold_36", "title_56"}) {
        SCOPED_TRACE(name);
        const std::string base = std::string(PALISADE_BUILD_DATA) + "/fonts/" + name;
        auto records = parseFnt(content_test::readFile(base + ".fnt"));
        auto chars = charsById(records);
        ASSERT_FALSE(chars.empty());
        // Checked apart from the language files, which need not use every ASCII character.
        for (char32_t c = 32; c <= 126; ++c) EXPECT_TRUE(chars.count(int(c))) << int(c);
        for (char32_t c : needed) EXPECT_TRUE(chars.count(int(c))) << content::encodeUtf8(c);
        content::Image page = content::Image::load(base + ".png");
        ASSERT_FALSE(page.empty());
        EXPECT_EQ(first(records, "common")->integer("scaleW"), page.width());
    }
}
