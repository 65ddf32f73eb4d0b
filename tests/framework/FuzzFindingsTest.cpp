// Inputs the fuzzers found that once hung or broke the framework's parsers;
// each file under fixtures/fuzz is replayed as the fuzz target fed it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "LayoutTestSupport.h"
#include "engine/Animation.h"
#include "engine/CompositeActions.h"
#include "engine/IntervalActions.h"
#include "engine/Texture2D.h"
#include "engine/Node.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Scene.h"
#include "framework/ExpansionBudget.h"
#include "framework/Factory.h"
#include "framework/NodeExt.h"
#include "framework/ScrollMenu.h"
#include "framework/xmlLoader.h"

using eng::IntrusivePtr;

namespace {

std::string fuzzInput(const std::string& name) {
    std::ifstream in(std::string(PALISADE_FIXTURES) + "/fuzz/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class FuzzFindingsTest : public LayoutTest {};

// "indexes:[run_.png,8888888888888882:.8]" once built names for billions of
// frames before looking any up.
TEST_F(FuzzFindingsTest, AnimationWithAHugeIndexRangeBuildsNothing) {
    LogCapture log;
    EXPECT_FALSE(xmlLoader::load_action(fuzzInput("action-huge-index-range.txt")));
    EXPECT_FALSE(xmlLoader::load_action("Animate[1,indexes:[run_.png,1:100000]]"));
    EXPECT_FALSE(xmlLoader::load_action("Animate[1,indexes:[run_.png,-2147483648:2147483647]]"));
}

// A range just inside the limit still builds its frames.
TEST_F(FuzzFindingsTest, AnimationIndexRangesBelowTheLimitStillWork) {
    auto texture = eng::Texture2D::createWithPixels(4, 4, std::vector<uint8_t>(64, 255));
    ASSERT_TRUE(texture);
    auto& cache = eng::SpriteFrameCache::getInstance();
    for (int i = 1; i <= 1024; ++i) {
        std::string name = "f" + std::string(i < 10 ? "000" : i < 100 ? "00" : i < 1000 ? "0" : "") + std::to_string(i) + ".png";
        cache.addSpriteFrame(eng::SpriteFrame::create(texture, eng::Rect(0, 0, 4, 4)), name);
    }
    auto action = xmlLoader::load_action("Animate[1,indexes:[f.png,1:1000,1024:1001]]");
    auto* animate = dynamic_cast<eng::Animate*>(action.get());
    ASSERT_TRUE(animate);
    EXPECT_EQ(animate->getAnimation()->getFrames().size(), 1024u);
    cache.removeSpriteFrames();
}

// "a..b" integer ranges spanning the whole int range once overflowed (and
// always gave the lower end). Now the count is drawn across the range, so
// some draws are positive.
TEST_F(FuzzFindingsTest, IntegerRangeAcrossTheWholeIntRange) {
    std::srand(7);
    const std::string description = fuzzInput("action-int-range-overflow.txt");
    int positive = 0;
    for (int i = 0; i < 20; ++i) {
        auto repeat = eng::dynamicPointerCast<eng::FiniteTimeAction>(xmlLoader::load_action(description));
        ASSERT_TRUE(repeat);
        if (repeat->getDuration() > 0) ++positive;
    }
    EXPECT_GT(positive, 0);
    EXPECT_LT(positive, 20);
}

// Repeats of actions that take no time run all their rounds in one frame;
// the fuzzer's nested "Repeat[Repeat[Spawn[...],2666...],43]" asked for
// billions of them and stalled. Counts are now cut to a bounded amount of
// work a frame, while ordinary repeats keep theirs.
TEST_F(FuzzFindingsTest, RepeatsOfInstantRoundsAreBounded) {
    auto node = eng::Node::create();
    auto play = [&node](const IntrusivePtr<eng::Action>& action) {
        action->startWithTarget(node.get());
        action->step(1.0f / 30);
        return action->isDone();
    };
    auto found = xmlLoader::load_action(fuzzInput("action-repeat-of-instant-rounds.txt"));
    ASSERT_TRUE(found);
    EXPECT_TRUE(play(found));

    auto repeat = [](const std::string& description) {
        return eng::dynamicPointerCast<eng::Repeat>(xmlLoader::load_action(description));
    };
    auto outer = repeat("Repeat[Repeat[Hide[],2000000000],2000000000]");
    ASSERT_TRUE(outer);
    auto* inner = dynamic_cast<eng::Repeat*>(outer->getInnerAction());
    ASSERT_TRUE(inner);
    EXPECT_LE(double(outer->getTimes()) * inner->getTimes(), 10000.0);
    EXPECT_GE(inner->getTimes(), 1u);

    auto plain = repeat("Repeat[Sequence[DelayTime[0.1],Hide[]],500]");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->getTimes(), 500u);
    auto instant = repeat("Repeat[Show[],3]");
    ASSERT_TRUE(instant);
    EXPECT_EQ(instant->getTimes(), 3u);

    // An ease jumps a repeat's progress, so a long repeat of short rounds
    // counts all its rounds.
    auto eased = xmlLoader::load_action(fuzzInput("action-eased-repeat-jumps-rounds.txt"));
    ASSERT_TRUE(eased);
    play(eased);
    auto longRepeat = repeat("Repeat[Sequence[DelayTime[0.5],Show[],Hide[]],6666666]");
    ASSERT_TRUE(longRepeat);
    EXPECT_LE(longRepeat->getTimes(), 10000u);

    // Ten thousand rounds a frame of a costly round, for ever, is not built.
    EXPECT_FALSE(xmlLoader::load_action("RepeatForever[Sequence[DelayTime[0.0001],Repeat[Show[],1000]]]"));
    EXPECT_TRUE(xmlLoader::load_action("RepeatForever[Sequence[DelayTime[0.5],Repeat[Show[],1000]]]"));
}

// Children by path "/" once put the running scene under the layout (and
// under a parallax node or a scroll menu's unclipped children): the tree
// became a cycle and the game died when the scene closed. Replayed as the
// layout target runs it.
TEST_F(FuzzFindingsTest, ChildPathToTheSceneLeavesTheSceneAlone) {
    Factory::shared();
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(fuzzInput("layout-child-path-ancestor.xml").c_str()));
    auto scene = eng::Scene::create();
    eng::Director::getInstance().runWithScene(scene);
    auto node = xmlLoader::load_node(doc.document_element());
    ASSERT_TRUE(node);
    scene->addChild(node);
    for (int frame = 0; frame < 5; ++frame) eng::Director::getInstance().mainLoop(1.0f / 10);
    EXPECT_EQ(scene->getParent(), nullptr);
    EXPECT_EQ(node->getParent(), scene.get());
    ASSERT_EQ(node->getChildrenCount(), 2u);
    EXPECT_EQ(node->getChildByName("parallax")->getChildrenCount(), 0u);
    auto* menu = dynamic_cast<ScrollMenu*>(node->getChildByName("menu"));
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->getUnclippedNode(), nullptr);
    eng::Director::getInstance().reset();
}

// How many nodes deep a tree goes along first children.
int depthAlongFirstChildren(eng::Node* node) {
    int depth = 0;
    for (; node; node = node->getChildren().empty() ? nullptr : node->getChildren().front().get()) ++depth;
    return depth;
}

// A layout 20000 nodes deep once ran the loader out of stack (the children
// and load functions recurse into each other). Elements built in memory, as
// the fuzzer feeds them, stop at the nesting limit with one log line.
TEST_F(FuzzFindingsTest, DeepLayoutsStopAtTheNestingLimit) {
    LogCapture log;
    pugi::xml_document found;
    ASSERT_TRUE(found.load_string(fuzzInput("layout-nested-past-the-limit.xml").c_str()));
    auto node = xmlLoader::load_node(found.document_element());
    ASSERT_TRUE(node);
    EXPECT_EQ(depthAlongFirstChildren(node.get()), 100);
    EXPECT_EQ(log.lines.size(), 1u);

    std::string deep = "<node type=\"node\">";
    for (int i = 0; i < 20000; ++i) deep += "<children><node type=\"node\">";
    for (int i = 0; i < 20000; ++i) deep += "</node></children>";
    deep += "</node>";
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(deep.c_str()));
    log.lines.clear();
    node = xmlLoader::load_node(doc.document_element());
    ASSERT_TRUE(node);
    EXPECT_EQ(depthAlongFirstChildren(node.get()), 100);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].rfind("xmlLoader: layout [", 0), 0u);
    EXPECT_NE(log.lines[0].find("] nests deeper than 100 levels; the deeper part is not loaded"), std::string::npos);
}

// Nested action descriptions once copied the rest of the text at every
// level (10000 levels took a gigabyte, 20000 crashed). Arguments are read in
// place now, and a description nested past the limit is refused whole.
TEST_F(FuzzFindingsTest, DeepActionDescriptionsAreRefused) {
    LogCapture log;
    EXPECT_FALSE(xmlLoader::load_action(fuzzInput("action-nested-past-the-limit.txt")));
    EXPECT_EQ(log.lines, (std::vector<std::string>{"xmlLoader: action in [] nests deeper than 100 levels; not built"}));

    auto nested = [](int sequences) {
        std::string text;
        for (int i = 0; i < sequences; ++i) text += "Sequence[";
        text += "Show[]";
        for (int i = 0; i < sequences; ++i) text += "]";
        return text;
    };
    EXPECT_TRUE(xmlLoader::load_action(nested(99)));  // 100 levels with the Show
    EXPECT_FALSE(xmlLoader::load_action(nested(100)));
    EXPECT_FALSE(xmlLoader::load_action(nested(20000)));
    // Unclosed brackets nest as deep.
    EXPECT_FALSE(xmlLoader::load_action(std::string(20000, '[')));
    EXPECT_FALSE(xmlLoader::load_action(nested(20000).substr(0, 9 * 20000)));
    EXPECT_EQ(log.lines.size(), 4u);
}

// Macros whose values each name the next macro twice double the text per
// level; thirty levels once took all the memory. One expansion now makes a
// bounded number of look-ups, the same budget as the language tables, and
// leaves the rest as written; a shallow fan still expands in full.
TEST_F(FuzzFindingsTest, MacrosThatDoubleEachLevelStopWithinTheBudget) {
    // As the value target reads it: the text, a zero byte, "name=value" lines.
    const std::string input = fuzzInput("value-macros-doubling.txt");
    const size_t zero = input.find('\0');
    ASSERT_NE(zero, std::string::npos);
    std::istringstream lines(input.substr(zero + 1));
    for (std::string line; std::getline(lines, line);) {
        const size_t eq = line.find('=');
        if (eq != std::string::npos) xmlLoader::macros::set(line.substr(0, eq), line.substr(eq + 1));
    }
    const std::string text = xmlLoader::macros::parse(input.substr(0, zero));
    EXPECT_LT(text.size(), size_t(16 * ExpansionBudget::kLookups));
    EXPECT_EQ(text.substr(0, 3), "xxx");
    EXPECT_NE(text.find("##m"), std::string::npos);

    for (int level = 0; level < 8; ++level) {
        const std::string next = "##n" + std::to_string(level + 1) + "##";
        xmlLoader::macros::set("n" + std::to_string(level), next + next);
    }
    xmlLoader::macros::set("n8", "x");
    EXPECT_EQ(xmlLoader::macros::parse("##n0##"), std::string(256, 'x'));
}

// A duration too large for a float ("0555...5.1") once made a composite's
// progress NaN, which a repeat then turned into a round number.
TEST_F(FuzzFindingsTest, EndlessDurationsReadAsBoundedNumbers) {
    auto found = eng::dynamicPointerCast<eng::FiniteTimeAction>(
        xmlLoader::load_action(fuzzInput("action-endless-duration-nan-progress.txt")));
    ASSERT_TRUE(found);
    EXPECT_TRUE(std::isfinite(found->getDuration()));
    auto node = eng::Node::create();
    found->startWithTarget(node.get());
    for (int i = 0; i < 10; ++i) found->step(0.1f);
    EXPECT_TRUE(std::isfinite(node->getPositionX()) && std::isfinite(node->getScaleX()));

    auto delay = eng::dynamicPointerCast<eng::FiniteTimeAction>(xmlLoader::load_action("DelayTime[1e400]"));
    ASSERT_TRUE(delay);
    EXPECT_EQ(delay->getDuration(), 0);
    auto spawn = eng::dynamicPointerCast<eng::FiniteTimeAction>(xmlLoader::load_action("Spawn[DelayTime[1e30],Show[]]"));
    ASSERT_TRUE(spawn);
    EXPECT_FLOAT_EQ(spawn->getDuration(), 1e9f);
}

}  // namespace

namespace {

// A property link whose target is its own node and whose property is its
// own name once recursed until the stack ran out. The link stops at itself;
// a link to a real child still works.
TEST_F(FuzzFindingsTest, PropertyLinkLeadingBackToItselfStops) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(fuzzInput("layout-property-link-to-itself.xml").c_str()));
    auto node = xmlLoader::load_node(doc.document_element());
    ASSERT_TRUE(node);
    xmlLoader::setProperty(node.get(), "caption", "hello");  // returns instead of overflowing
    auto* ext = dynamic_cast<NodeExt*>(node.get());
    ASSERT_TRUE(ext);
    EXPECT_EQ(ext->getPropertyLinks().count("caption"), 1u);

    pugi::xml_document links;
    ASSERT_TRUE(links.load_string(R"(<propertylinks><l name="where" target="a" property="pos"/></propertylinks>)"));
    ext->loadXmlEntity("propertylinks", links.document_element());
    xmlLoader::setProperty(node.get(), "where", "12x34");
    EXPECT_EQ(node->getChildByName("a")->getPosition(), eng::Vec2(12, 34));
}

}  // namespace

// An ease fed a progress that is not a number handed it on to a repeat,
// which turned it into a round number (undefined; the sanitizer suite
// catches it). The action plays to its end as if that progress were 0.
TEST_F(FuzzFindingsTest, RepeatsTakeAProgressThatIsNotANumberAsTheStart) {
    auto found = xmlLoader::load_action(fuzzInput("action-eased-repeat-nan-progress.txt"));
    auto node = eng::Node::create();
    if (found) {
        found->startWithTarget(node.get());
        for (int i = 0; i < 20 && !found->isDone(); ++i) found->step(0.25f);
    }
    auto walker = eng::Node::create();
    auto repeat = eng::Repeat::create(eng::MoveBy::create(1, eng::Vec2(10, 0)), 3);
    repeat->startWithTarget(walker.get());
    repeat->update(std::numeric_limits<float>::quiet_NaN());
    repeat->update(1);
    EXPECT_FLOAT_EQ(walker->getPositionX(), 30);
}
