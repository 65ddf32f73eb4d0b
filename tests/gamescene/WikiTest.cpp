// The unit encyclopaedia over the built data tree: opened by the map's red
// book and by the pause window's, its lists and locks follow the units the
// player has met, an entry's figures are those of its unit file, and
// closing it leads back to the window below.
#include "BattleScreenTestSupport.h"

#include <fstream>
#include <sstream>

#include "data/LevelPaths.h"
#include "engine/Label.h"
#include "framework/ScrollMenu.h"
#include "framework/kxMenuItem.h"
#include "gamescene/GamePauseLayer.h"
#include "gamescene/ScoresNode.h"
#include "menus/MapLayer.h"
#include "menus/MapScene.h"
#include "dialogs/WikiLayer.h"
#include "quests/QuestManager.h"

namespace {

std::string labelText(eng::Node* node) {
    auto* label = dynamic_cast<eng::Label*>(node);
    return label ? label->getString() : std::string("<none>");
}

std::vector<std::string> itemNames(eng::Node* window, const char* list) {
    std::vector<std::string> names;
    auto* menu = dynamic_cast<ScrollMenu*>(window->getChildByName(list));
    for (size_t i = 0; menu && i < menu->getItemsCount(); ++i) names.push_back(menu->getItem(i)->getName());
    return names;
}

// The rows of the open page that show, as "label=value".
std::vector<std::string> shownRows(WikiLayer& wiki) {
    std::vector<std::string> rows;
    eng::Node* table = wiki.getChildByPath("page/figures");
    for (const auto& row : table->getChildren())
        if (row->isVisible())
            rows.push_back(labelText(row->getChildByName("label")) + "=" + labelText(row->getChildByName("value")));
    return rows;
}

template <class Window>
Window* topWindow(eng::Scene* scene) {
    Window* found = nullptr;
    for (auto& child : scene->getChildren())
        if (auto* window = dynamic_cast<Window*>(child.get())) found = window;
    return found;
}

void tap(eng::Node* item) {
    auto* menuItem = dynamic_cast<kxMenuItem*>(item);
    ASSERT_NE(menuItem, nullptr);
    menuItem->activate();
}

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

class Wiki : public BattleScreenTest {
protected:
    void TearDown() override {
        BattleScreenTest::TearDown();
        QuestManager::destroy();
    }
};

TEST_F(Wiki, TheMapsRedBookOpensTheBookWithItsLocksAndPages) {
    UserData::shared().write("createdunits", "creep_runner,arrow2,creep_brute");
    auto map = MapScene::create();
    ASSERT_TRUE(map);
    eng::Director::getInstance().runWithScene(map);
    frames(1);
    tap(map->getMapLayer()->getChildByPath("menu/wiki"));
    frames(1);
    WikiLayer* wiki = topWindow<WikiLayer>(map.get());
    ASSERT_NE(wiki, nullptr);
    EXPECT_EQ(map->getGroupCount(), 2u);
    // The macros of the met units are gone once the book is built.
    EXPECT_EQ(xmlLoader::macros::get("creep_runner_enabled"), "creep_runner_enabled");

    // Towers in the catalogue's order, creeps in the order the campaign sends them.
    EXPECT_EQ(itemNames(wiki, "units1"), (std::vector<std::string>{"arrow", "cannon", "ice", "tesla", "flame"}));
    const std::vector<std::string> creeps = itemNames(wiki, "units2");
    ASSERT_GE(creeps.size(), 3u);
    EXPECT_EQ(creeps[0], "creep_runner");
    EXPECT_EQ(creeps.size(), wiki->getBook().of(WikiBook::Kind::creep).size());

    // A tower is met through any of its levels; the first met entry opens.
    EXPECT_TRUE(wiki->isMet("arrow"));
    EXPECT_FALSE(wiki->isMet("cannon"));
    EXPECT_EQ(wiki->getSelected(), "arrow");
    EXPECT_TRUE(wiki->getChildByPath("units1/arrow/selected")->isVisible());
    EXPECT_FALSE(wiki->getChildByPath("units1/arrow/lock")->isVisible());
    EXPECT_TRUE(wiki->getChildByPath("units1/cannon/lock")->isVisible());
    EXPECT_EQ(labelText(wiki->getChildByPath("units1/cannon/name")), Language::shared().string("wiki_unknown"));
    EXPECT_EQ(labelText(wiki->getChildByPath("units1/arrow/name")), Language::shared().string("arrow_name"));

    // A met creep's page.
    tap(wiki->getChildByPath("units2/creep_runner"));
    EXPECT_EQ(wiki->getSelected(), "creep_runner");
    EXPECT_FALSE(wiki->getChildByPath("units1/arrow/selected")->isVisible());
    EXPECT_EQ(labelText(wiki->getChildByPath("page/title")), Language::shared().string("creep_runner_name"));
    EXPECT_EQ(labelText(wiki->getChildByPath("page/text")), Language::shared().string("creep_runner_desc"));
    EXPECT_EQ(labelText(wiki->getChildByPath("page/firstseen")), "First seen on level 1: " +
                                                                     Language::shared().string("level_name_0"));
    EXPECT_FALSE(shownRows(*wiki).empty());
    auto* picture = dynamic_cast<eng::Sprite*>(wiki->getChildByPath("page/picture"));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getColor(), eng::Color3B::white());

    // A kind not in "createdunits" stays locked: a silhouette, no figures.
    tap(wiki->getChildByPath("units2/creep_scout"));
    EXPECT_EQ(wiki->getSelected(), "creep_scout");
    EXPECT_EQ(labelText(wiki->getChildByPath("page/title")), Language::shared().string("wiki_locked"));
    EXPECT_TRUE(shownRows(*wiki).empty());
    EXPECT_FALSE(wiki->getChildByPath("page/firstseen")->isVisible());
    EXPECT_EQ(picture->getColor(), eng::Color3B::black());
    EXPECT_LT(picture->getOpacity(), 255);

    // The close button leads back to the map.
    tap(wiki->getChildByPath("menu/close"));
    frames(2);
    EXPECT_EQ(map->getGroupCount(), 1u);
    EXPECT_EQ(topWindow<WikiLayer>(map.get()), nullptr);
}

TEST_F(Wiki, AnEntrysFiguresAreThoseOfItsUnitFile) {
    UserData::shared().write("createdunits", "creep_brute,cannon1");
    auto window = WikiLayer::build(nullptr);
    auto* wiki = dynamic_cast<WikiLayer*>(window.get());
    ASSERT_NE(wiki, nullptr);
    wiki->fill();

    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file((std::string(PALISADE_BUILD_DATA) + "/ini/units/creep_brute.xml").c_str()));
    pugi::xml_node unit = doc.document_element();
    ASSERT_TRUE(wiki->select("creep_brute"));
    const std::vector<std::string> rows = shownRows(*wiki);
    auto has = [&rows](const std::string& row) { return std::find(rows.begin(), rows.end(), row) != rows.end(); };
    EXPECT_TRUE(has("Health=" + std::string(unit.attribute("health").as_string()))) << rows.front();
    EXPECT_TRUE(has("Speed=" + std::string(unit.attribute("velocity").as_string())));
    EXPECT_TRUE(has("Armour=" + std::string(unit.child("effects").child("positive").attribute("armor").as_string()) + "%"));
    EXPECT_TRUE(has("Lives it takes=" + std::string(unit.attribute("lifecost").as_string())));
    // Its frost resistance (moveResist above 1) makes slows hold it less.
    EXPECT_GT(unit.child("effects").child("positive").attribute("moveResist").as_float(), 1.0f);
    EXPECT_TRUE(has("Resists=slowing"));

    // The first level is the first level file whose waves name it.
    int first = -1;
    for (int level = 0; first < 0; ++level) {
        const std::string text = readFile(std::string(PALISADE_BUILD_DATA) + "/" + levelMapFile(level));
        ASSERT_FALSE(text.empty()) << "no level sends the brute";
        if (text.find("name=\"creep_brute\"") != std::string::npos) first = level;
    }
    EXPECT_EQ(wiki->getBook().find("creep_brute")->firstLevel, first);
    // What the ooze leaves behind is met with it.
    const WikiBook::Entry* ooze = wiki->getBook().find("creep_ooze");
    const WikiBook::Entry* little = wiki->getBook().find("creep_oozeling");
    ASSERT_TRUE(ooze && little);
    EXPECT_EQ(little->firstLevel, ooze->firstLevel);

    // A tower's figures, one per level, from the catalogue and its unit files.
    ASSERT_TRUE(wiki->select("cannon"));
    pugi::xml_document cannon;
    ASSERT_TRUE(cannon.load_file((std::string(PALISADE_BUILD_DATA) + "/ini/units/towers/cannon1.xml").c_str()));
    const std::vector<std::string> towerRows = shownRows(*wiki);
    ASSERT_GE(towerRows.size(), 3u);
    const std::string radius = cannon.document_element().attribute("radius").as_string();
    EXPECT_EQ(towerRows[2].rfind("Range=" + radius + " / ", 0), 0u) << towerRows[2];
    EXPECT_TRUE(std::find(towerRows.begin(), towerRows.end(), "Targets=ground only") != towerRows.end());
}

TEST_F(Wiki, ThePauseWindowOpensTheBookOverTheBattleAndComesBack) {
    GameLayer* layer = start(0);
    ASSERT_NE(layer, nullptr);
    UserData::shared().write("createdunits", "creep_scout");
    frames(100);
    layer->get_callback_by_description("pause")(nullptr);
    frames(2);
    GamePauseLayer* pause = topWindow<GamePauseLayer>(scene_.get());
    ASSERT_NE(pause, nullptr);
    const size_t groups = scene_->getGroupCount();

    tap(pause->getChildByPath("menu/wiki"));
    frames(1);
    WikiLayer* wiki = topWindow<WikiLayer>(scene_.get());
    ASSERT_NE(wiki, nullptr);
    EXPECT_EQ(scene_->getGroupCount(), groups + 1);
    EXPECT_TRUE(wiki->isMet("creep_scout"));
    EXPECT_FALSE(wiki->isMet("creep_runner"));
    EXPECT_FALSE(pause->isRunning());
    // The book covers the top of the screen, the scores bar too.
    EXPECT_GT(wiki->getLocalZOrder(), scene_->getScoresNode()->getLocalZOrder());

    // The back key closes the book, and the paused battle's window is back.
    eng::Director::getInstance().getEventDispatcher().dispatchKey(eng::KeyCode::Back, false);
    frames(2);
    EXPECT_EQ(scene_->getGroupCount(), groups);
    EXPECT_EQ(topWindow<WikiLayer>(scene_.get()), nullptr);
    EXPECT_TRUE(pause->isRunning());
    EXPECT_FALSE(layer->isRunning());
}
