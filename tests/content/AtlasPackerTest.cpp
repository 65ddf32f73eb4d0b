// The atlas packer: frames never overlap, keep their padding, lose exactly
// their transparent border and report offsets that put the trimmed part
// back where it was.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <algorithm>
#include <random>
#include <sstream>

#include "content/AtlasPacker.h"
#include "content/RectPacker.h"

using content::AtlasInput;
using content::Image;
using content::PixelRect;

namespace {

// A w x h picture, transparent except for an opaque block whose colour
// encodes the picture's index, so a texel tells where it came from.
Image pictureWithBlock(int w, int h, const PixelRect& block, uint8_t tag) {
    Image img(w, h);
    for (int y = block.y; y < block.y + block.h; ++y)
        for (int x = block.x; x < block.x + block.w; ++x) img.setPixel(x, y, tag, uint8_t(x), uint8_t(y), 255);
    return img;
}

// Two rectangles are far enough apart when a gap of at least `gap` texels
// separates them along one axis.
bool apart(const PixelRect& a, const PixelRect& b, int gap) {
    return a.x + a.w + gap <= b.x || b.x + b.w + gap <= a.x || a.y + a.h + gap <= b.y || b.y + b.h + gap <= a.y;
}

}  // namespace

TEST(AtlasPacker, GeneratedPicturesPackWithoutOverlapAndKeepPadding) {
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> side(4, 90);
    std::vector<AtlasInput> inputs;
    std::vector<PixelRect> blocks;
    for (int i = 0; i < 60; ++i) {
        int w = side(rng), h = side(rng);
        std::uniform_int_distribution<int> bx(0, w - 1), by(0, h - 1);
        int x0 = bx(rng), y0 = by(rng);
        std::uniform_int_distribution<int> bw(1, w - x0), bh(1, h - y0);
        PixelRect block{x0, y0, bw(rng), bh(rng)};
        blocks.push_back(block);
        inputs.push_back({"frame" + std::to_string(i) + ".png", pictureWithBlock(w, h, block, uint8_t(i + 1))});
    }
    for (int padding : {0, 1, 3}) {
        SCOPED_TRACE(padding);
        content::AtlasOptions options;
        options.padding = padding;
        content::Atlas atlas = content::packAtlas(inputs, options);
        ASSERT_TRUE(atlas.ok());
        EXPECT_EQ(atlas.width & (atlas.width - 1), 0) << "power of two";
        EXPECT_EQ(atlas.height & (atlas.height - 1), 0) << "power of two";
        ASSERT_EQ(atlas.frames.size(), inputs.size());
        for (size_t i = 0; i < atlas.frames.size(); ++i) {
            const auto& f = atlas.frames[i];
            EXPECT_EQ(f.name, inputs[i].name);
            // Trimmed to exactly the opaque block.
            EXPECT_EQ(f.trimmed, blocks[i]);
            EXPECT_EQ(f.rect.w, blocks[i].w);
            EXPECT_EQ(f.rect.h, blocks[i].h);
            EXPECT_EQ(f.originalW, inputs[i].image.width());
            EXPECT_EQ(f.originalH, inputs[i].image.height());
            // Inside the texture, padding away from its edges.
            EXPECT_GE(f.rect.x, padding);
            EXPECT_GE(f.rect.y, padding);
            EXPECT_LE(f.rect.x + f.rect.w + padding, atlas.width);
            EXPECT_LE(f.rect.y + f.rect.h + padding, atlas.height);
            for (size_t j = i + 1; j < atlas.frames.size(); ++j)
                EXPECT_TRUE(apart(f.rect, atlas.frames[j].rect, padding)) << f.name << " vs " << atlas.frames[j].name;
            // The texels are the picture's own block.
            const uint8_t* first = atlas.texture.pixel(f.rect.x, f.rect.y);
            const uint8_t* last = atlas.texture.pixel(f.rect.x + f.rect.w - 1, f.rect.y + f.rect.h - 1);
            EXPECT_EQ(first[0], uint8_t(i + 1));
            EXPECT_EQ(first[1], uint8_t(blocks[i].x));
            EXPECT_EQ(last[2], uint8_t(blocks[i].y + blocks[i].h - 1));
        }
        // Each frame's border is extruded one texel (when the padding has
        // room for it) and the rest of the padding stays transparent.
        const int extrude = padding >= 2 ? 1 : 0;
        for (const auto& f : atlas.frames) {
            if (extrude == 0) break;
            const uint8_t* edge = atlas.texture.pixel(f.rect.x, f.rect.y + f.rect.h - 1);
            const uint8_t* outside = atlas.texture.pixel(f.rect.x - 1, f.rect.y + f.rect.h);  // the corner
            EXPECT_TRUE(std::equal(edge, edge + 4, outside)) << f.name;
        }
        int stray = 0;
        for (int y = 0; y < atlas.height; ++y) {
            for (int x = 0; x < atlas.width; ++x) {
                if (atlas.texture.pixel(x, y)[3] == 0) continue;
                bool inside = false;
                for (const auto& f : atlas.frames)
                    inside = inside || (x >= f.rect.x - extrude && y >= f.rect.y - extrude &&
                                        x < f.rect.x + f.rect.w + extrude && y < f.rect.y + f.rect.h + extrude);
                stray += inside ? 0 : 1;
            }
        }
        EXPECT_EQ(stray, 0);
    }
}

TEST(AtlasPacker, TrimOffsetsPutTheKeptPartBackInPlace) {
    struct Case {
        int w, h;
        PixelRect block;
        float offsetX, offsetY;  // centre of the block minus centre of the picture, y up
    };
    const Case cases[] = {
        {10, 10, {1, 1, 4, 2}, -2.0f, 3.0f},    // top left corner
        {10, 10, {6, 7, 4, 3}, 3.0f, -3.5f},    // bottom right corner
        {8, 6, {0, 0, 8, 6}, 0.0f, 0.0f},       // nothing to trim
        {9, 9, {4, 4, 1, 1}, 0.0f, 0.0f},       // one texel in the middle
        {20, 4, {0, 1, 5, 2}, -7.5f, 0.0f},     // left edge, vertically centred
    };
    for (const Case& c : cases) {
        content::Atlas atlas = content::packAtlas({{"p.png", pictureWithBlock(c.w, c.h, c.block, 9)}}, {});
        ASSERT_TRUE(atlas.ok());
        const auto& f = atlas.frames[0];
        EXPECT_EQ(f.trimmed, c.block);
        EXPECT_FLOAT_EQ(f.offsetX, c.offsetX) << c.block.x << "," << c.block.y;
        EXPECT_FLOAT_EQ(f.offsetY, c.offsetY) << c.block.x << "," << c.block.y;
    }
}

TEST(AtlasPacker, TransparentPictureKeepsAOneTexelFrameAndNoTrimKeepsAll) {
    Image blank(12, 7);
    content::Atlas atlas = content::packAtlas({{"blank.png", blank}}, {});
    ASSERT_TRUE(atlas.ok());
    EXPECT_EQ(atlas.frames[0].rect.w, 1);
    EXPECT_EQ(atlas.frames[0].originalW, 12);
    EXPECT_EQ(atlas.frames[0].originalH, 7);

    content::AtlasOptions keep;
    keep.trim = false;
    atlas = content::packAtlas({{"p.png", pictureWithBlock(10, 10, {2, 2, 3, 3}, 1)}}, keep);
    ASSERT_TRUE(atlas.ok());
    EXPECT_EQ(atlas.frames[0].rect.w, 10);
    EXPECT_FLOAT_EQ(atlas.frames[0].offsetX, 0);
}

TEST(AtlasPacker, PicturesThatCannotFitGiveNoAtlas) {
    content::AtlasOptions small;
    small.maxSide = 64;
    Image big(40, 40);
    big.setPixel(0, 0, 1, 1, 1, 255);
    big.setPixel(39, 39, 1, 1, 1, 255);
    EXPECT_FALSE(content::packAtlas({{"a", big}, {"b", big}, {"c", big}}, small).ok());
    EXPECT_TRUE(content::packAtlas({{"a", big}}, small).ok());
}

TEST(AtlasPacker, RectPackerRefusesWhatNoLongerFits) {
    content::RectPacker packer(16, 16, 1);
    EXPECT_FALSE(packer.insert(15, 2)) << "1 + 15 + 1 texels do not fit 16";
    auto a = packer.insert(14, 6);  // columns 1..14, rows 1..6
    ASSERT_TRUE(a);
    EXPECT_EQ(a->x, 1);
    EXPECT_EQ(a->y, 1);
    auto b = packer.insert(14, 6);  // row 7 is the gap, rows 8..13
    ASSERT_TRUE(b);
    EXPECT_EQ(b->y, 8);
    EXPECT_FALSE(packer.insert(1, 1)) << "what is left is padding";
}

TEST(AtlasPacker, DescriptorListsEveryFrameInTheEngineFormat) {
    content::Atlas atlas = content::packAtlas(
        {{"ui/a&b.png", pictureWithBlock(10, 10, {1, 1, 4, 2}, 1)}, {"icons/x.png", pictureWithBlock(5, 5, {0, 0, 5, 5}, 2)}},
        {});
    ASSERT_TRUE(atlas.ok());
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(content::atlasDescriptor(atlas, "ui.png").c_str()));
    pugi::xml_node root = doc.child("atlas");
    EXPECT_STREQ(root.attribute("texture").value(), "ui.png");
    std::vector<std::string> names;
    for (pugi::xml_node f : root.children("frame")) {
        names.push_back(f.attribute("name").value());
        const auto& expected = atlas.frames[names.size() - 1];
        std::ostringstream rect;
        rect << expected.rect.x << "," << expected.rect.y << "," << expected.rect.w << "," << expected.rect.h;
        EXPECT_EQ(f.attribute("rect").value(), rect.str());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"ui/a&b.png", "icons/x.png"}));
    EXPECT_STREQ(root.first_child().attribute("offset").value(), "-2,3");
    EXPECT_STREQ(root.first_child().attribute("original").value(), "10,10");
}
