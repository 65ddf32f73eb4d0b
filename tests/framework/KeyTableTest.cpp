/*
 * Checks the table that ties action names to keys: its defaults, the changes an XML list makes to
 * it, and the text that describes it. The table is a process-wide singleton, so the fixture
 * destroys it around each test and the next shared() starts from the defaults. Tests either use
 * those defaults or pass XML text through read(), then ask is(), towerIndex(), keysOf() and
 * describe().
 */
#include "framework/KeyTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <pugixml.hpp>

namespace {

using eng::KeyCode;

// A table of its own for each test, read from text.
struct KeyTableTest : ::testing::Test {
    void SetUp() override { KeyTable::destroy(); }
    void TearDown() override { KeyTable::destroy(); }
    KeyTable& read(const char* xml) {
        // The document dies when this function returns while the tests go on using the table, so
        // load() has to keep its own copies.
        pugi::xml_document doc;
        EXPECT_TRUE(doc.load_string(xml));
        KeyTable& table = KeyTable::shared();
        table.load(doc.document_element());
        return table;
    }
};

TEST_F(KeyTableTest, WithoutATableTheDefaultsHold) {
    const KeyTable& keys = KeyTable::shared();
    EXPECT_TRUE(keys.is("wave", KeyCode::Space));
    EXPECT_TRUE(keys.is("pause", KeyCode::P));
    EXPECT_TRUE(keys.is("pause", KeyCode::Escape));
    EXPECT_TRUE(keys.is("back", KeyCode::Escape));
    EXPECT_TRUE(keys.is("fullscreen", KeyCode::Enter, eng::kModAlt));
    // Modifiers must match exactly in both directions: plain Enter is not "fullscreen", and
    // Alt+Enter is not "confirm".
    EXPECT_FALSE(keys.is("fullscreen", KeyCode::Enter));
    EXPECT_FALSE(keys.is("confirm", KeyCode::Enter, eng::kModAlt));
    EXPECT_EQ(keys.towerIndex(KeyCode::Digit3), 3);
    // Tower numbers start at 1; 0 means that the key picks no tower.
    EXPECT_EQ(keys.towerIndex(KeyCode::Digit0), 0);
    EXPECT_EQ(keys.keysOf("fullscreen"), "F11, Alt+Enter");
}

TEST_F(KeyTableTest, ARebindingReplacesOnlyTheActionsItNames) {
    // The first entry for an action drops its default keys and further entries add to the new
    // ones, so "wave" ends with W and Shift+Space. The key "none" leaves an action without keys.
    // An unknown modifier or key name makes its entry void.
    const KeyTable& keys = read(R"(<keys>
        <key action="wave" key="W"/>
        <key action="wave" key="shift+space"/>
        <key action="screenshot" key="none"/>
        <key action="node_viewer" key="ctrl+shift+d"/>
        <key action="pause" key="hyper+p"/>
        <key action="skillbox" key="f13"/>
        <key action="" key="x"/>
        <key action="zoom_in" key="+"/>
      </keys>)");
    EXPECT_TRUE(keys.is("wave", KeyCode::W));
    EXPECT_TRUE(keys.is("wave", KeyCode::Space, eng::kModShift));
    EXPECT_FALSE(keys.is("wave", KeyCode::Space));
    EXPECT_EQ(keys.keysOf("screenshot"), "");
    EXPECT_TRUE(keys.is("node_viewer", KeyCode::D, eng::kModCtrl | eng::kModShift));
    EXPECT_FALSE(keys.is("node_viewer", KeyCode::F3));
    // Entries that name no key are skipped: those actions keep their keys.
    EXPECT_TRUE(keys.is("pause", KeyCode::P));
    EXPECT_TRUE(keys.is("skillbox", KeyCode::B));
    EXPECT_TRUE(keys.is("zoom_in", KeyCode::Plus));
    EXPECT_TRUE(keys.is("confirm", KeyCode::Enter));
}

TEST_F(KeyTableTest, TheListNamesEachActionWithItsKeys) {
    const KeyTable& keys = read(R"(<keys><key action="tower2" key="q"/><key action="cancel_drop" key="none"/></keys>)");
    const auto lines = keys.describe();
    auto has = [&](const std::string& line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); };
    // Without the texts loaded each line shows its text key.
    EXPECT_TRUE(has("Space: keys_wave"));
    EXPECT_TRUE(has("P, Esc: keys_pause"));
    // The tower actions share one line. With tower2 on Q the keys no longer form a run, so they
    // are listed singly; untouched they shorten to "1-9".
    EXPECT_TRUE(has("1, Q, 3, 4, 5, 6, 7, 8, 9: keys_tower"));
    EXPECT_TRUE(has("F11, Alt+Enter: keys_fullscreen"));
    // An action without keys gets no line at all.
    EXPECT_FALSE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) { return l.find("cancel_drop") != std::string::npos; }));
    KeyTable::destroy();
    const auto defaults = KeyTable::shared().describe();
    EXPECT_NE(std::find(defaults.begin(), defaults.end(), "1-9: keys_tower"), defaults.end());
}

}  // namespace
