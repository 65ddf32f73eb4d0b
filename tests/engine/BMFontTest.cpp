/*
 * Checks how bitmap font descriptions are read, from well-formed files to junk. BMFont::parse
 * works on text in memory and returns an object even for bad input, so isValid has to be asked;
 * createWithFile also loads the page images and returns null for a missing or unusable
 * description. The expected numbers mirror the fixture files, so the two must be changed together.
 */
#include <gtest/gtest.h>

#include "engine/BMFont.h"
#include "engine/FileUtils.h"

using namespace eng;

namespace {

std::string fixture(const std::string& name) { return std::string(PALISADE_FIXTURES) + "/text/" + name; }

TEST(BMFontTest, ParsesTheTextFormat) {
    auto font = BMFont::parse(FileUtils::getInstance().getDataFromFile(fixture("tiny.fnt")));
    ASSERT_TRUE(font->isValid());
    EXPECT_EQ(font->face(), "Tiny Blocks");  // quoted value with a space
    EXPECT_EQ(font->size(), 8);
    EXPECT_FLOAT_EQ(font->lineHeight(), 10);
    EXPECT_EQ(font->base(), 8);
    EXPECT_EQ(font->pageFiles(), std::vector<std::string>{"tiny.png"});
    EXPECT_EQ(font->glyphCount(), 4u);
    const BMFont::Glyph* b = font->glyph(U'B');
    ASSERT_TRUE(b);
    EXPECT_EQ(b->x, 8);
    EXPECT_EQ(b->width, 6);
    EXPECT_EQ(b->height, 8);
    EXPECT_EQ(b->xoffset, 1);
    EXPECT_EQ(b->yoffset, 1);
    EXPECT_EQ(b->xadvance, 8);
    EXPECT_TRUE(font->glyph(0x414));  // Д
    EXPECT_FLOAT_EQ(font->advance(U' '), 4);
    EXPECT_FLOAT_EQ(font->advance(U'z'), 0);  // not in the font
    // Kerning belongs to an ordered pair: A then B moves one unit closer, while B then A has no
    // entry and gives 0.
    EXPECT_FLOAT_EQ(font->kerning(U'A', U'B'), -1);
    EXPECT_FLOAT_EQ(font->kerning(U'B', U'A'), 0);
}

TEST(BMFontTest, LoadsPagesBesideTheFile) {
    auto font = BMFont::createWithFile(fixture("tiny.fnt"));
    ASSERT_TRUE(font);
    ASSERT_EQ(font->pages().size(), 1u);
    ASSERT_TRUE(font->pages()[0]);
    // The description names only tiny.png, so the image is looked up in the folder of the font
    // file.
    EXPECT_EQ(font->pages()[0]->getPixelsWide(), 24);
    EXPECT_EQ(font->pages()[0]->getPixelsHigh(), 8);
}

TEST(BMFontTest, BrokenFilesGiveAnEmptyFontWithoutCrashing) {
    // Not a font: no common line.
    auto notFont = BMFont::parse(FileUtils::getInstance().getDataFromFile(fixture("no-common-line.fnt")));
    EXPECT_FALSE(notFont->isValid());
    EXPECT_EQ(notFont->glyphCount(), 0u);
    EXPECT_FLOAT_EQ(notFont->advance(U'A'), 0);
    EXPECT_FALSE(BMFont::createWithFile(fixture("no-common-line.fnt")));
    EXPECT_FALSE(BMFont::createWithFile(fixture("no-such-file.fnt")));

    // Two of the strings contain zero bytes and so need an explicit length; built from a plain
    // literal, they would end at the first zero.
    for (std::string junk : {std::string(), std::string("common"), std::string("common lineHeight=-5"),
                             std::string("\0\x01\xff=\"=", 6), std::string("BMF\x03\x01\x14\x00", 8)}) {
        auto f = BMFont::parse(junk);
        EXPECT_FALSE(f->isValid()) << junk;
    }

    // Bad numbers: entries that cannot be read are skipped or zero.
    auto bad = BMFont::parse(FileUtils::getInstance().getDataFromFile(fixture("bad-numbers.fnt")));
    ASSERT_TRUE(bad->isValid());
    EXPECT_EQ(bad->base(), 0);
    EXPECT_TRUE(bad->pageFiles().empty());  // ids "zero" and 99999 are refused
    EXPECT_EQ(bad->glyphCount(), 2u);       // id "banana" is skipped
    EXPECT_EQ(bad->glyph(U'A')->width, 0);
    EXPECT_EQ(bad->glyph(U'A')->xadvance, 0);
    // An unreadable number costs only its own field or entry: A keeps its place with zeros, and B
    // still reads its advance of 8.
    EXPECT_EQ(bad->glyph(U'B')->xadvance, 8);
    EXPECT_FLOAT_EQ(bad->kerning(U'A', 0), 0);
}

TEST(BMFontTest, MissingPageImageKeepsMetrics) {
    auto font = BMFont::createWithFile(fixture("missing-page.fnt"));
    ASSERT_TRUE(font);
    ASSERT_EQ(font->pages().size(), 1u);
    // The page keeps its slot as a null entry, so users of pages() must test an entry before
    // drawing from it.
    EXPECT_FALSE(font->pages()[0]);
    EXPECT_FLOAT_EQ(font->advance(U'A'), 9);
}

}  // namespace
