// The screen checks on small layouts over the built data tree: each fault
// layout must give its finding at its node, the good layout none; the raw
// key rule on its own texts; the tour reaching every screen; and the scene
// dump's sizes.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "support/ScreenTestBase.h"
#include "app/GameTypes.h"
#include "app/SceneDump.h"
#include "data/UserData.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "framework/ImageManager.h"
#include "framework/Language.h"
#include "framework/NodeExt.h"
#include "framework/xmlLoader.h"
#include "screencheck/RawKeyCheck.h"
#include "screencheck/ScreenCheck.h"
#include "screencheck/ScreenTour.h"

namespace {

// Gives one "path: what" line per finding. It serves as the failure message in most tests, and the
// raw key test searches this text for whole lines, so changing the ": " separator breaks that
// test.
std::string joined(const std::vector<ScreenFinding>& findings) {
    std::string out;
    for (const auto& f : findings) out += f.path + ": " + f.what + "\n";
    return out;
}

}  // namespace

// The fixture keeps the loaded layout in layout_, because a ScreenStop carries only a raw pointer
// to its root. Each check() replaces the layout, so a stop made before that call must not be used
// after it.
class ScreenCheckTest : public ScreenTestBase {
protected:
    ScreenCheckTest() : ScreenTestBase(PALISADE_BUILD_DATA, Log::drop) {}
    void SetUp() override {
        ScreenTestBase::SetUp();
        // The overlay root sits on the shared FileUtils and would outlive the test, which is why
        // TearDown sets it back to an empty string.
        eng::FileUtils::getInstance().setOverlayRoot(std::string(PALISADE_FIXTURES) + "/screencheck");
        eng::FileUtils::getInstance().setWritablePath(scratch.dir());
        registerGameTypes();
        Language::shared().set("en");
        ImageManager::shared().load_plist("images/images.plist", "images");
    }
    void TearDown() override {
        // The layout is let go before the base teardown, so this fixture holds no nodes while the
        // rest is taken down.
        layout_.reset();
        ScreenTestBase::TearDown();
        eng::FileUtils::getInstance().setOverlayRoot("");
    }
    void dropSingletons() override {
        ImageManager::destroy();
        Language::destroy();
        UserData::destroy();
    }
    // The findings of every check over a fixture layout, built as a screen.
    std::vector<ScreenFinding> check(const std::string& name) {
        // A layout that fails to load marks the test as failed and gives an empty list. The caller
        // can then go on to its next file, and an empty result cannot pass for a good layout.
        layout_ = xmlLoader::load_node("ini/screencheck/" + name);
        EXPECT_TRUE(layout_) << name;
        if (!layout_) return {};
        // The root's name is the first part of every reported path, which is why the expected
        // paths all begin with "/screen".
        layout_->setName("screen");
        return checkScreen(stop());
    }
    ScreenStop stop() const {
        ScreenStop at;
        at.screen = "fixture";
        at.root = layout_.get();
        // The expected messages depend on this size. For example, a box 2000 wide at x -40 ends at
        // 1960, which is 40 past the right edge at 1920, so it runs past both sides.
        at.design = eng::Size(1920, 1080);
        return at;
    }

    eng::IntrusivePtr<eng::Node> layout_;
};

TEST_F(ScreenCheckTest, EachFaultLayoutIsReportedAtItsNode) {
    struct Case {
        const char* file;
        const char* path;
        const char* what;
    };
    // Each row loads its file afresh. missing_picture.xml has two rows because it holds two
    // faults, one on a plain node and one inside a menu.
    const Case cases[] = {
        {"text_wider_than_panel.xml", "/screen/frame/hint", "wider than its box panel 400x200"},
        {"text_past_ribbon_tails.xml", "/screen/title", "wider than its box ribbon 41"},
        {"text_runs_out_of_button.xml", "/screen/menu/play/caption", "runs out of its box"},
        {"text_covered_by_button.xml", "/screen/award", "text \"New gear for you!\" is covered by /screen/menu/cell"},
        {"button_covered.xml", "/screen/hud/skills", "button 110x110 is covered by /screen/menu drawn over it"},
        {"texts_overlap.xml", "/screen/music", "text \"Music: off\" overlaps /screen/sound \"Sound: on\""},
        {"node_off_screen.xml", "/screen/bubble", "runs past the left edge of the screen 1920x1080"},
        {"panel_wider_than_screen.xml", "/screen/window", "box 2000x600 at -40,240 runs past the left and right edges of the screen 1920x1080"},
        {"missing_picture.xml", "/screen/icon", "picture [images::no/such_icon.png] does not exist"},
        {"missing_picture.xml", "/screen/menu/go", "picture [images::no/such_button.png] does not exist"},
        {"raw_key.xml", "/screen/keylike", "raw key \"achievement_nobody\" shown"},
    };
    for (const Case& c : cases) {
        const std::vector<ScreenFinding> findings = check(c.file);
        // The path must match exactly but the text need only contain the wanted words. Other
        // findings in the same layout do not fail this part of the test.
        const bool found = std::any_of(findings.begin(), findings.end(), [&](const ScreenFinding& f) {
            return f.path == c.path && f.what.find(c.what) != std::string::npos;
        });
        EXPECT_TRUE(found) << c.file << ": wanted " << c.path << ": " << c.what << "\ngot:\n" << joined(findings);
    }
    // A node off the screen is one finding, not one per piece or text.
    for (const char* file : {"node_off_screen.xml", "panel_wider_than_screen.xml"})
        EXPECT_EQ(check(file).size(), 1u) << file << "\n" << joined(check(file));
}

TEST_F(ScreenCheckTest, TheGoodLayoutGivesNoFinding) {
    const std::vector<ScreenFinding> findings = check("good_screen.xml");
    EXPECT_TRUE(findings.empty()) << joined(findings);
}

TEST_F(ScreenCheckTest, APictureTheCodeMissedIsReportedAtTheRoot) {
    // The returned findings are not needed here. The call is made to fill layout_, which stop()
    // then points at.
    check("good_screen.xml");
    ScreenStop at = stop();
    at.missingPictures = {"uniticons::flame.png"};
    const std::vector<ScreenFinding> findings = checkScreen(at);
    // Exactly one finding also shows that the layout itself adds none, and it guards the
    // findings[0] reads below.
    ASSERT_EQ(findings.size(), 1u) << joined(findings);
    EXPECT_EQ(findings[0].path, "/screen");
    EXPECT_EQ(findings[0].what, "picture [uniticons::flame.png] does not exist");
}

TEST_F(ScreenCheckTest, AKeyOfTheTablesShownAsItStandsIsARawKey) {
    check("raw_key.xml");
    auto* label = dynamic_cast<eng::Label*>(layout_->getChildByName("key"));
    ASSERT_NE(label, nullptr);
    // The loaded label already shows the translated text, so a raw key has to be forced in by the
    // next call.
    EXPECT_EQ(label->getString(), "Play");
    // The qualified name switches off virtual dispatch. The text is stored by the eng::Label
    // version even if the label's own class overrides setString, so the key stays as written.
    label->eng::Label::setString("menu_play");
    auto* macro = dynamic_cast<eng::Label*>(layout_->getChildByName("macro"));
    ASSERT_NE(macro, nullptr);
    macro->eng::Label::setString("Gold: ##no_macro##");
    // The check is run directly on the changed nodes. Going through check() again would reload the
    // layout and lose both texts.
    const std::string all = joined(checkScreen(stop()));
    EXPECT_NE(all.find("/screen/key: raw key \"menu_play\" shown"), std::string::npos) << all;
    EXPECT_NE(all.find("/screen/macro: macro left in \"Gold: ##no_macro##\""), std::string::npos) << all;

    struct Case {
        const char* text;
        bool raw;
    };
    // The near misses matter most: "snake_Case" has an underscore but also a capital and is
    // accepted as plain text, as is the empty string.
    const Case texts[] = {{"menu_play", true},        {"achievement_tower_master", true}, {"Play", false},
                          {"2284 / 10000", false},    {"x2", false},                      {"", false},
                          {"Level ##n##", true},      {"Sound: on", false},               {"snake_Case", false}};
    // problem() returns an empty string when it has nothing to report, so a non-empty result means
    // the text is raw.
    for (const Case& c : texts) EXPECT_EQ(!RawKeyCheck::problem(c.text).empty(), c.raw) << c.text;
}

TEST_F(ScreenCheckTest, TheSceneDumpGivesEachNodeItsDrawnSize) {
    auto scene = eng::Scene::create();
    auto sprite = eng::Sprite::create();
    sprite->setName("plate");
    // The dump is expected to give the size after scaling: 100x40 at scale 2 is 200x80.
    sprite->setContentSize({100, 40});
    sprite->setScale(2);
    sprite->setPosition({500, 300});
    scene->addChild(sprite);
    eng::Director::getInstance().runWithScene(scene);
    frames(1);
    const std::string dump = dumpScene(eng::Director::getInstance());
    EXPECT_NE(dump.find("plate Sprite at 500,300 size 200x80 visible"), std::string::npos) << dump;
}

// The tour reaches every screen it names, on the real start-up, and leaves
// the tables as it found them (none). No screen leaves a macro of its own
// behind for the next: between frames the macro table holds the start-up's
// names and the few kept for the whole run.
TEST_F(ScreenCheckTest, TheTourBuildsEveryScreen) {
    // SetUp has already created some of these singletons. They are dropped so that the tour starts
    // with none and does its own start-up.
    ImageManager::destroy();
    Language::destroy();
    UserData::destroy();
    ScreenTour tour("ru", {1024, 768});
    std::vector<std::string> screens;
    bool rootsShown = true;
    std::set<std::string> startUpMacros, leftOver;
    auto keptForTheRun = [](const std::string& name) {
        // The name must be longer than the tail, so "tower_level" is kept but a bare "_level" is
        // not.
        auto endsWith = [&name](const std::string& tail) {
            return name.size() > tail.size() && name.compare(name.size() - tail.size(), tail.size(), tail) == 0;
        };
        return name == "level_index" || endsWith("_level") || endsWith("_radius") || endsWith("_radiusforcreate");
    };
    tour.run([&](const ScreenStop& stop) {
        for (const auto& [name, value] : xmlLoader::macros::snapshot()) {
            // At the first stop screens is still empty, so all macros present then become the
            // baseline. Later stops report a name that is neither in the baseline nor kept for the
            // run.
            if (screens.empty()) startUpMacros.insert(name);
            else if (!startUpMacros.count(name) && !keptForTheRun(name)) leftOver.insert(stop.screen + ": " + name);
        }
        // This must come after the loop above, which takes an empty list as the sign of the first
        // stop.
        screens.push_back(stop.screen);
        // The result stays false after one bad stop. A null root ends the chain before isVisible()
        // is called on it.
        rootsShown = rootsShown && stop.root && stop.root->isVisible() && stop.design.width == 1440;
        EXPECT_EQ(Language::shared().getCurrentLanguage(), "ru") << stop.screen;
    });
    // front() is evaluated only when the expectation fails, that is, when the list has an element.
    EXPECT_TRUE(tour.problems().empty()) << tour.problems().front();
    EXPECT_TRUE(rootsShown);
    EXPECT_EQ(leftOver, std::set<std::string>{});
    // The list names the screens that must be there; the tour may stop at others without failing.
    for (const char* screen : {"title", "map", "map shopgear", "map itemshop", "map itemshop2", "map records",
                               "map settings", "map credits", "map exit", "map game", "map locked level", "daily award", "inventory",
                               "map, every level open", "quest window", "loading", "battle",
                               "battle build menu, lowest place", "battle build menu, highest place",
                               "battle build menu, a tower picked", "battle tower menu", "battle skill box", "pause",
                               "victory", "defeat", "map after a won level", "map records after a won level",
                               "launch window, normal mode", "launch window, hard mode"})
        EXPECT_NE(std::find(screens.begin(), screens.end(), screen), screens.end()) << screen;
    // The tour object is still alive here, so it is run() that must have dropped the singletons,
    // not the destructor.
    EXPECT_FALSE(Language::isCreated());
    EXPECT_FALSE(UserData::isCreated());
}
