// The built data tree: every sound "ini/sounds.xml" names is there and is
// Ogg; the pictures and atlas frames the screens ask for by name exist;
// the text tables have a text for every key in every language.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <filesystem>
#include <set>

#include "ContentFiles.h"
#include "content/Image.h"

namespace fs = std::filesystem;

namespace {

const std::string kData = PALISADE_BUILD_DATA;

// Reads an atlas descriptor and its texture, and hands back the frame names. If the descriptor
// doesn't load, the set is empty and the three out parameters keep the caller's values, so callers
// should start them at values that fail their checks.
std::set<std::string> atlasFrames(const std::string& descriptor, int& textureW, int& textureH, bool& inBounds) {
    std::set<std::string> names;
    pugi::xml_document doc;
    if (!doc.load_file((kData + "/" + descriptor).c_str())) return names;
    pugi::xml_node atlas = doc.child("atlas");
    // The texture name is looked up under images/, whatever directory the descriptor itself is in.
    content::Image texture = content::Image::load(kData + "/images/" + atlas.attribute("texture").value());
    textureW = texture.width();
    textureH = texture.height();
    inBounds = true;
    for (pugi::xml_node f : atlas.children("frame")) {
        names.insert(f.attribute("name").value());
        int x, y, w, h;
        // The count of parsed numbers has to be tested first, since the four variables are unset
        // when the text doesn't match. A frame may touch the edge: in a texture 256 wide, x 192
        // with w 64 passes and w 65 fails. One bad frame clears the flag for the whole atlas.
        if (std::sscanf(f.attribute("rect").value(), "%d,%d,%d,%d", &x, &y, &w, &h) != 4 || x < 0 || y < 0 ||
            x + w > textureW || y + h > textureH)
            inBounds = false;
    }
    return names;
}

}  // namespace

TEST(DataTree, EverySoundNamedInSoundsXmlIsAnOggFile) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file((kData + "/ini/sounds.xml").c_str()));
    std::set<std::string> names;
    for (pugi::xml_node s : doc.document_element().children()) {
        // Plain text between the elements would otherwise count as a sound without a name.
        if (s.type() != pugi::node_element) continue;
        std::string name = s.attribute("name").value(), value = s.attribute("value").value();
        EXPECT_FALSE(name.empty());
        EXPECT_TRUE(names.insert(name).second) << "named twice: " << name;
        // A file that can't be opened reads as an empty string, so the size check below also
        // catches a missing sound.
        std::string bytes = content_test::readFile(kData + "/" + value);
        EXPECT_GT(bytes.size(), 200u) << name << " -> " << value;
        // Every Ogg page starts with these four bytes, so a renamed file of another format fails
        // here.
        EXPECT_EQ(bytes.substr(0, 4), "OggS") << value;
    }
    // The names the game plays by itself.
    for (const char* needed : {"sound_button", "select_place", "wave_start", "finish_level_win", "finish_level_fail",
                               "music_battle1", "music_battle2", "music_battle3", "music_map1", "music_map2",
                               "buy_gear", "sell_gear", "inventory_action"})
        EXPECT_TRUE(names.count(needed)) << needed;
}

TEST(DataTree, PicturesNamedByTheScreensExist) {
    content::Image square = content::Image::load(kData + "/images/square.png");
    // Asserted, not expected, because the pixel reads below need the picture to be there.
    ASSERT_EQ(square.width(), 1);
    ASSERT_EQ(square.height(), 1);
    EXPECT_EQ(square.pixel(0, 0)[0], 255);
    EXPECT_EQ(square.pixel(0, 0)[3], 255);

    content::Image fire = content::Image::load(kData + "/images/fire.png");
    ASSERT_FALSE(fire.empty());
    EXPECT_EQ(fire.pixel(0, 0)[3], 0) << "a soft particle fades out at its edge";
    EXPECT_GT(fire.pixel(fire.width() / 2, fire.height() / 2)[3], 200);

    for (const char* file : {"publisher/splash1.jpg", "images/progbar1.png", "images/title/background.jpg",
                             "images/title/logo.png"})
        EXPECT_FALSE(content::Image::load(kData + "/" + file).empty()) << file;
    // This file must be absent: adding a third splash picture means changing this line too.
    EXPECT_FALSE(fs::exists(kData + "/publisher/splash3.jpg")) << "the splash sequence stops at the first gap";
}

TEST(DataTree, AtlasesHoldTheFramesTheScreensNameInsideTheirTexture) {
    struct Case {
        const char* descriptor;
        std::vector<std::string> frames;
    };
    // The order counts: the loops below add numbered frames to entries 0 and 1 by index.
    std::vector<Case> cases = {
        {"images/images.plist",
         {"gamescene/icon_pause.png", "gamescene/square.png", "gamescene/empty_touch.png", "gamescene/circle.png",
          "gamescene/wave_direction1.png", "gamescene/wave_direction2.png", "gamescene/wave_direction3.png",
          "gamescene/icon_gold.png", "gamescene/icon_lives.png", "gamescene/icon_waves.png",
          "gamescene/icon_speed1.png", "gamescene/icon_speed2.png", "gamescene/icon_star.png",
          "gamescene/icon_star_empty.png", "ui/button_normal.png", "ui/button_selected.png",
          "ui/button_disabled.png", "ui/icon_sound_on.png", "ui/icon_sound_off.png", "ui/icon_music_on.png",
          "ui/icon_music_off.png", "ui/progress_bg.png", "ui/progress_fill.png", "map/flag_locked.png",
          "map/flag_open.png", "map/flag_complete.png", "point.png", "icon_gold.png", "icon_crystal.png"}},
        {"images/splash.plist", {}},
    };
    for (int i = 1; i <= 9; ++i) cases[0].frames.push_back("ui/panel" + std::to_string(i) + ".png");
    for (int i = 1; i <= 11; ++i) {
        char name[32];
        // Pads the number to four digits: 7 gives splash1_0007.png and 11 gives splash1_0011.png.
        std::snprintf(name, sizeof name, "splash1_%04d.png", i);
        cases[1].frames.push_back(name);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.descriptor);
        // These starting values fail the checks below, so a descriptor that doesn't load can't
        // pass, even with no frames listed.
        int w = 0, h = 0;
        bool inBounds = false;
        std::set<std::string> frames = atlasFrames(c.descriptor, w, h, inBounds);
        EXPECT_GT(w, 0);
        EXPECT_TRUE(inBounds);
        // Only missing frames fail; the atlas may hold others.
        for (const std::string& f : c.frames) EXPECT_TRUE(frames.count(f)) << f;
    }
}

TEST(DataTree, EveryTextKeyHasATextInEveryLanguage) {
    for (const char* file : {"lang/languages.xml", "lang/languages_ext.xml"}) {
        SCOPED_TRACE(file);
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file((kData + "/" + file).c_str()));
        // Stays 0 until the id row is read, so that row must come before the texts or their cell
        // counts won't match.
        size_t columns = 0;
        // Fresh for each file: a key is reported as repeated only within one table.
        std::set<std::string> keys;
        for (pugi::xml_node row : doc.document_element().children()) {
            if (row.type() != pugi::node_element) continue;
            std::vector<std::string> cells;
            // An empty cell is kept as an empty string, so later columns don't shift and the loop
            // below can name the empty one.
            for (pugi::xml_node cell : row.children())
                if (cell.type() == pugi::node_element) cells.push_back(cell.child_value());
            ASSERT_FALSE(cells.empty());
            if (cells[0] == "id") {
                EXPECT_EQ(cells, (std::vector<std::string>{"id", "en", "ru"}));
                columns = cells.size();
                continue;
            }
            EXPECT_TRUE(keys.insert(cells[0]).second) << "key twice: " << cells[0];
            // Catches a cell left out altogether: a key with only one text has 2 cells against 3
            // columns. The next loop sees only cells that exist.
            EXPECT_EQ(cells.size(), columns) << cells[0];
            for (size_t i = 1; i < cells.size(); ++i) EXPECT_FALSE(cells[i].empty()) << cells[0] << " column " << i;
        }
        EXPECT_EQ(columns, 3u) << "an id row names the columns";
        if (std::string(file) == "lang/languages.xml") {
            for (const char* key : {"product_title", "gamemode_normal", "gamemode_hard", "loading1", "loading2",
                                    "loading3", "loading4"})
                EXPECT_TRUE(keys.count(key)) << key;
        }
    }
    pugi::xml_document lang;
    ASSERT_TRUE(lang.load_file((kData + "/lang/lang.xml").c_str()));
    // A missing attribute reads as an empty string in pugixml, so it fails the comparison like a
    // wrong value.
    EXPECT_STREQ(lang.document_element().attribute("default").value(), "en");
}
