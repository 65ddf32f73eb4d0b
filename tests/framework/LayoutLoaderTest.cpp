/*
 * Feeds fixture layouts and single attribute values to xmlLoader and checks the nodes, log lines,
 * actions and callbacks that come out. Most tests load a file by name, look children up by name or
 * path and compare their properties, while others call setProperty directly on a bare node.
 * Macros, the localizer, the running scene and the sprite frames are shared state, so a test must
 * set them before the load that reads them. A LogCapture likewise has to exist before the load
 * whose messages are compared.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "LayoutTestSupport.h"
#include "TestWidgets.h"
#include "engine/Menu.h"
#include "engine/ParallaxNode.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "framework/LoaderServices.h"
#include "framework/NodeExt.h"
#include "framework/NodeExt_.h"
#include "framework/ParamCollection.h"
#include "framework/ScrollMenu.h"
#include "framework/xmlLoader.h"

using eng::IntrusivePtr;
using eng::Node;

namespace {

// Base fixture plus the widget types of the tests. They must be booked before a layout names them,
// because a type the factory does not know is logged and its element dropped. The base class is
// set up first and torn down last.
class LayoutLoaderTest : public LayoutTest {
protected:
    void SetUp() override {
        LayoutTest::SetUp();
        bookTestWidgets();
    }
    void TearDown() override {
        // The localizer is a process-wide hook, and the one set in this suite carries its own
        // expectations. Left in place, it would go on changing texts in later tests.
        loaderServices::setLocalizer(nullptr);
        LayoutTest::TearDown();
    }
};

TEST_F(LayoutLoaderTest, AttributesOfTheBasicLayout) {
    IntrusivePtr<Node> root = xmlLoader::load_node("basic.xml");
    ASSERT_TRUE(root);
    EXPECT_TRUE(dynamic_cast<NodeExt_*>(root.get()));
    EXPECT_EQ(root->getName(), "root");
    EXPECT_EQ(root->getPosition(), eng::Vec2(100, 200));
    EXPECT_EQ(root->getTag(), 7);
    EXPECT_EQ(root->getLocalZOrder(), 3);
    EXPECT_FALSE(root->isVisible());
    EXPECT_EQ(root->getAnchorPoint(), eng::Vec2(0.5f, 0.5f));
    EXPECT_EQ(root->getContentSize(), eng::Size(40, 30));
    EXPECT_FLOAT_EQ(root->getScaleX(), 1.5f);
    EXPECT_FLOAT_EQ(root->getScaleY(), 2);
    EXPECT_FLOAT_EQ(root->getRotation(), 45);
    EXPECT_EQ(root->getOpacity(), 128);
    EXPECT_EQ(root->getColor(), eng::Color3B({255, 128, 0}));
    EXPECT_TRUE(root->isCascadeOpacityEnabled());
    EXPECT_TRUE(root->isCascadeColorEnabled());

    // Only "node" elements of "children" become children.
    ASSERT_EQ(root->getChildrenCount(), 2u);
    Node* child = root->getChildByName("child");
    ASSERT_TRUE(child);
    EXPECT_EQ(child->getPosition(), eng::Vec2(10, -20));
    EXPECT_EQ(child->getLocalZOrder(), -2);
    // A scale without its separator is not skipped: both axes become 0. This differs from
    // "posinterval" below, where a value without "x" leaves the node as it was.
    Node* unscaled = root->getChildByName("unscaled");
    ASSERT_TRUE(unscaled);
    EXPECT_FLOAT_EQ(unscaled->getScaleX(), 0);  // "2" has no "x"
    EXPECT_FLOAT_EQ(unscaled->getScaleY(), 0);
}

// The table maps attribute names to numbers and back. Names are matched by exact case, so "Pos" is
// unknown and gives 0, and a number without a name gives an empty string. The literal numbers pin
// the values themselves, which a test through the constants alone would not notice changing.
TEST_F(LayoutLoaderTest, PropertyTable) {
    EXPECT_EQ(xmlLoader::strToPropertyType("pos"), xmlLoader::kPos);
    EXPECT_EQ(xmlLoader::strToPropertyType("pos"), 26);
    EXPECT_EQ(xmlLoader::strToPropertyType("nodeEnabled"), 85);
    EXPECT_EQ(xmlLoader::strToPropertyType("timerEvent"), 88);
    EXPECT_EQ(xmlLoader::strToPropertyType("animation"), 48);
    EXPECT_EQ(xmlLoader::strToPropertyType("action"), 49);
    EXPECT_EQ(xmlLoader::strToPropertyType("Pos"), 0);
    EXPECT_EQ(xmlLoader::toStringProperty(33), "strech");
    EXPECT_EQ(xmlLoader::toStringProperty(84), "");
    // Booking just ties a name to a number, in both directions. No behaviour comes with it, which
    // is why setProperty still returns false for 200 below.
    xmlLoader::bookProperty("tutorialthing", 200);
    EXPECT_EQ(xmlLoader::strToPropertyType("tutorialthing"), 200);
    EXPECT_EQ(xmlLoader::toStringProperty(200), "tutorialthing");

    // Unknown numbers report not handled, known ones handled even where
    // they do not apply.
    auto node = Node::create();
    EXPECT_FALSE(xmlLoader::setProperty(node.get(), 84, "1"));
    EXPECT_FALSE(xmlLoader::setProperty(node.get(), 200, "1"));
    EXPECT_TRUE(xmlLoader::setProperty(node.get(), xmlLoader::kFont, "a.fnt"));
    EXPECT_TRUE(xmlLoader::setProperty(node.get(), xmlLoader::kType, "sprite"));
}

TEST_F(LayoutLoaderTest, PositionsOnIntervalsAndCircles) {
    auto node = Node::create();
    xmlLoader::setProperty(node.get(), "posinterval", "5..3x2");  // a >= b gives a
    EXPECT_EQ(node->getPosition(), eng::Vec2(5, 2));
    // The generator is seeded twice with the same number, so the test learns the draw the loader
    // is about to make. The x range must therefore take the first draw after the seed.
    std::srand(3);
    const double r = std::rand();
    std::srand(3);
    xmlLoader::setProperty(node.get(), "posinterval", "10..20x7");
    // The draw is scaled from 0..2^31 to the width of the range. A draw of 1073741824, half of
    // 2^31, would give 10 + 10 * 0.5 = 15. The y part "7" has no range and is taken as it stands.
    EXPECT_FLOAT_EQ(node->getPositionX(), float(10 + 10 * r / 2147483648.0));
    node->setPosition(1, 1);
    // Without an "x" there is no pair to read, so the position set just before stays.
    xmlLoader::setProperty(node.get(), "posinterval", "55");
    EXPECT_EQ(node->getPosition(), eng::Vec2(1, 1));

    // Place 1 of 4 is a quarter turn, 90 degrees, which gives (0, 10) on a circle of radius 10.
    // The scale makes that (0, 30) and the centre moves it to (100, 130).
    xmlLoader::setProperty(node.get(), "posradius", "radius:10,circlecount:4,circlepos:1,pos:100x100,scale:2x3");
    EXPECT_NEAR(node->getPositionX(), 100, 1e-4);
    EXPECT_NEAR(node->getPositionY(), 130, 1e-4);
    // Centre and scale are optional and default to 0x0 and 1x1. Place 2 of 4 is 180 degrees, so
    // the node lands on (-10, 0).
    xmlLoader::setProperty(node.get(), "posradius", "radius:10,circlecount:4,circlepos:2");
    EXPECT_NEAR(node->getPositionX(), -10, 1e-4);
    EXPECT_NEAR(node->getPositionY(), 0, 1e-4);
    // Past the count wraps round; no count leaves the node alone.
    xmlLoader::setProperty(node.get(), "posradius", "radius:10,circlecount:4,circlepos:5");
    // Place 5 of 4 is 450 degrees, the same point as place 1.
    EXPECT_NEAR(node->getPositionX(), 0, 1e-4);
    EXPECT_NEAR(node->getPositionY(), 10, 1e-4);
    // A count of 0 would mean dividing by zero. The y of 10 is left from the step before; a
    // placement at angle 0 would have made it 0.
    xmlLoader::setProperty(node.get(), "posradius", "radius:10,circlecount:0,circlepos:0");
    EXPECT_NEAR(node->getPositionY(), 10, 1e-4);
}

TEST_F(LayoutLoaderTest, MacrosInAttributes) {
    // The value of "where" is stored before "y" exists, so nested macros have to be expanded when
    // the attribute is read, not when the macro is set. The text becomes "right:-10x20", and x
    // counts from the right edge: 1920 - 10 = 1910.
    xmlLoader::macros::set("where", "right:-10x##y##");
    xmlLoader::macros::set("y", "20");
    auto node = Node::create();
    xmlLoader::setProperty(node.get(), "pos", "##where##");
    EXPECT_EQ(node->getPosition(), eng::Vec2(1910, 20));
}

// Layers are applied from the base template up to the element, and a later layer overrides just
// the attributes it names. That is how one position can take its x and its y from different files.
TEST_F(LayoutLoaderTest, TemplatesAreRefinedByTheElement) {
    IntrusivePtr<Node> screen = xmlLoader::load_node("uses_template.xml");
    ASSERT_TRUE(screen);
    Node* ok = screen->getChildByName("ok");
    ASSERT_TRUE(ok);
    EXPECT_TRUE(dynamic_cast<NodeExt_*>(ok));       // type from the base template
    EXPECT_EQ(ok->getPosition(), eng::Vec2(50, 2));  // x from the element, y from the base
    EXPECT_EQ(ok->getTag(), 11);
    EXPECT_EQ(ok->getColor(), eng::Color3B({255, 0, 0}));  // from the middle template
    // Two children, not three: the label described again further up is found by its name in the
    // node and changed there.
    ASSERT_EQ(ok->getChildrenCount(), 2u);
    Node* label = ok->getChildByName("label");
    ASSERT_TRUE(label);
    EXPECT_EQ(label->getPosition(), eng::Vec2(5, 6));  // re-configured by name, not duplicated
    EXPECT_TRUE(ok->getChildByName("badge"));

    // object_type gives an empty string both for a file whose type is empty and for a file that
    // does not exist, so a caller cannot tell the two apart by the result.
    EXPECT_EQ(xmlLoader::object_type("button_red.xml"), "nodeext");
    EXPECT_EQ(xmlLoader::object_type("empty-type.xml"), "");
    EXPECT_EQ(xmlLoader::object_type("missing-file.xml"), "");
}

// Here the caller has already chosen the class, and load only applies attributes and children to
// the node. The template is followed all the same, which is where the tag and the two children
// come from.
TEST_F(LayoutLoaderTest, ApplyingAFileToAnExistingNodeUsesItsTemplate) {
    auto node = NodeExt_::create();
    xmlLoader::load(node.get(), "button_red.xml");
    EXPECT_EQ(node->getName(), "red");
    EXPECT_EQ(node->getTag(), 11);
    EXPECT_EQ(node->getChildrenCount(), 2u);
}

TEST_F(LayoutLoaderTest, TemplateLoopIsReportedAndBuildsNothing) {
    LogCapture log;
    // Building fails on a loop, and object_type finds no type in it either. Applying the same file
    // to a node that exists still works, as the second half shows.
    EXPECT_FALSE(xmlLoader::load_node("template-loop.xml"));
    EXPECT_EQ(log.lines, (std::vector<std::string>{
                             "xmlLoader: template loop [template-loop.xml -> template-loop-b.xml -> template-loop.xml]"}));
    // Cleared so that the count below covers the second load alone. The loop is reported again for
    // that load, not once per process.
    log.lines.clear();
    auto node = Node::create();
    xmlLoader::load(node.get(), "template-loop.xml");
    EXPECT_EQ(node->getName(), "a");  // every file of the chain applied once
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(xmlLoader::object_type("template-loop.xml"), "");
}

TEST_F(LayoutLoaderTest, GetOrBuildByTemplatePathAndName) {
    // The tree is built by hand first, so that the file meets nodes that are already there:
    // "title", "panel" and "existing" under the screen, and "caption" one level deeper.
    auto screen = NodeExt_::create();
    auto title = Node::create();
    title->setName("title");
    screen->addChild(title);
    auto panel = Node::create();
    panel->setName("panel");
    screen->addChild(panel);
    auto caption = Node::create();
    caption->setName("caption");
    panel->addChild(caption);
    auto existing = Node::create();
    existing->setName("existing");
    screen->addChild(existing);

    xmlLoader::load(screen.get(), "get-or-build.xml");
    EXPECT_EQ(title->getPositionX(), 5);    // by name
    EXPECT_EQ(caption->getPositionY(), 9);  // by path, left where it is
    EXPECT_EQ(caption->getParent(), panel.get());
    // Template and name: the template wins, a second "existing" is added.
    int named = 0;
    for (const auto& child : screen->getChildren()) named += child->getName() == "existing";
    EXPECT_EQ(named, 2);
    // The tag is still the default, which proves that the first "existing" was not touched by the
    // element with the template.
    EXPECT_EQ(existing->getTag(), eng::Node::kInvalidTag);
    EXPECT_TRUE(screen->getChildByName("fresh"));
    // Three children from the set-up plus the second "existing" and "fresh". The caption does not
    // count, since it stayed under the panel.
    EXPECT_EQ(screen->getChildrenCount(), 5u);
}

// A child found by "path" that is the running scene, the node being loaded
// or one of its parents already has its place: the loader leaves it there
// instead of putting it under the layout, which once made the tree a cycle
// (a stack overflow when the screen closed).
TEST_F(LayoutLoaderTest, ChildPathToAnAncestorAddsNothing) {
    // The scene has to be running before the load, because the paths in the file are resolved at
    // that moment and one of them leads to the running scene.
    auto scene = eng::Scene::create();
    eng::Director::getInstance().runWithScene(scene);
    frames(1);
    LogCapture log;
    auto screen = xmlLoader::load_node("child-path-ancestor.xml");
    ASSERT_TRUE(screen);
    // Entries that point at an ancestor are passed over silently: no child is added and, as
    // checked below, nothing is logged.
    EXPECT_EQ(screen->getChildrenCount(), 0u);
    scene->addChild(screen);
    EXPECT_EQ(screen->getParent(), scene.get());
    EXPECT_EQ(scene->getParent(), nullptr);
    EXPECT_TRUE(log.lines.empty());
    frames(2);
}

TEST_F(LayoutLoaderTest, ParallaxAndUnclippedChildrenByPathNeverTakeAnAncestor) {
    auto scene = eng::Scene::create();
    eng::Director::getInstance().runWithScene(scene);
    frames(1);
    // Parallax nodes and the unclipped children of a scroll menu take their children in other ways
    // than a plain node, so both get the same check.
    for (bool parallax : {true, false}) {
        SCOPED_TRACE(parallax ? "parallax" : "children_nonscissor");
        auto holder = Node::create();
        scene->addChild(holder);
        IntrusivePtr<Node> container;
        if (parallax) container = eng::ParallaxNode::create();
        else container = ScrollMenu::create();
        // The container needs its place in the scene before the load; its ancestors are then real
        // parents that a path can reach.
        holder->addChild(container);
        auto sibling = Node::create();
        sibling->setName("sibling");
        holder->addChild(sibling);

        LogCapture log;
        xmlLoader::load(container.get(), parallax ? "child-path-ancestor-parallax.xml" : "child-path-ancestor-nonscissor.xml");
        EXPECT_TRUE(log.lines.empty());
        EXPECT_EQ(scene->getParent(), nullptr);
        EXPECT_EQ(holder->getParent(), scene.get());
        EXPECT_EQ(container->getParent(), holder.get());
        // The sibling is the one node that moves in.
        EXPECT_TRUE(container->isSelfOrAncestorOf(sibling.get()));
        // The direct parent is not compared with the container, because a scroll menu may keep
        // such children under an inner node, the one getUnclippedNode returns.
        EXPECT_NE(sibling->getParent(), holder.get());
        frames(2);
        // Removes this round's nodes, so the next round starts with an empty scene and one
        // "sibling" to find.
        holder->removeFromParent();
    }
    eng::Director::getInstance().reset();
}

// A file nested deeper than the limit is refused whole, as a layout and as
// the definition a node extension loads (units load theirs this way): one
// log line naming the file, kept with the cached document.
TEST_F(LayoutLoaderTest, FilesNestedPastTheLimitAreRefusedWhole) {
    LogCapture log;
    EXPECT_FALSE(xmlLoader::load_node("nested-past-the-limit.xml"));
    auto holder = NodeExt_::create();
    holder->load("nested-past-the-limit.xml");
    // Neither children nor the name of the root element arrive, so nothing was applied before the
    // refusal. Elements built in memory behave differently: FuzzFindingsTest keeps their first 100
    // levels.
    EXPECT_EQ(holder->getChildrenCount(), 0u);
    EXPECT_EQ(holder->getName(), "");
    EXPECT_EQ(log.lines, (std::vector<std::string>{
                             "xmlLoader: file [nested-past-the-limit.xml] nests deeper than 100 levels; not loaded"}));
}

TEST_F(LayoutLoaderTest, ActionsNestedPastTheLimitAreNotBuiltAndNameTheirFile) {
    LogCapture log;
    auto holder = xmlLoader::load_node("action-nested-past-the-limit.xml");
    ASSERT_TRUE(holder);
    auto* extension = dynamic_cast<NodeExt*>(holder.get());
    ASSERT_TRUE(extension);
    // The limit costs this one action. The node and its other action are built as usual, and the
    // message names the layout file, where a description passed directly to load_action logs an
    // empty name.
    EXPECT_FALSE(extension->getAction("deep"));
    EXPECT_TRUE(extension->getAction("plain"));
    EXPECT_EQ(log.lines, (std::vector<std::string>{"xmlLoader: action in [action-nested-past-the-limit.xml] nests deeper than 100 levels; not built"}));
}

// A layout (an overlay's, say) could once read any file of the machine
// through a template named "../..." or by full path.
TEST_F(LayoutLoaderTest, TemplatesOutsideTheDataRootAreNotRead) {
    // Lets the fixture spell out a full path that depends on where the tests are installed. It
    // must be set before the load, which expands it.
    xmlLoader::macros::set("fixtures", PALISADE_FIXTURES);
    LogCapture log;
    auto screen = xmlLoader::load_node("content-outside-the-root.xml");
    ASSERT_TRUE(screen);
    // The children whose templates were refused are not built, not even as empty nodes.
    ASSERT_EQ(screen->getChildrenCount(), 1u);
    EXPECT_EQ(screen->getChildren()[0]->getName(), "inside");
    EXPECT_EQ(screen->getChildren()[0]->getTag(), 7);  // from basic.xml
    const std::string outside = std::string(PALISADE_FIXTURES) + "/widgets/scrollmenu_layout.xml";
    // Both ways out of the data root must be refused, the relative one and the absolute one. The
    // messages are searched for, not compared as a whole, so other log lines may stand between
    // them.
    for (const std::string& name : {std::string("../widgets/scrollmenu_layout.xml"), outside}) {
        const std::string refused = "FileUtils: [" + name + "] lies outside the game's folders; not read";
        EXPECT_NE(std::find(log.lines.begin(), log.lines.end(), refused), log.lines.end()) << name;
    }
}

TEST_F(LayoutLoaderTest, UnknownTypeIsLoggedAndTheRestIsRead) {
    LogCapture log;
    auto screen = xmlLoader::load_node("unknown-type.xml");
    ASSERT_TRUE(screen);
    // A type the factory does not know costs that element alone; its sibling "kept" is still
    // built.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"Factory say: type [bogus] not registred"}));
    EXPECT_FALSE(screen->getChildByName("lost"));
    EXPECT_TRUE(screen->getChildByName("kept"));
}

TEST_F(LayoutLoaderTest, EmptyTypesAreLoggedWithTheirXmlPath) {
    LogCapture log;
    EXPECT_FALSE(xmlLoader::load_node("empty-type.xml"));
    // Two messages for one fault: the loader reports where the empty type stands, then still asks
    // the factory, which refuses it. The name in brackets tells the root (load_node) from a child
    // (getorbuild_node).
    EXPECT_EQ(log.lines, (std::vector<std::string>{"xmlLoader (load_node): empty type. xml node path: [/layout]",
                                                   "Factory say: type [] not registred"}));
    log.lines.clear();
    auto screen = xmlLoader::load_node("empty-type-child.xml");
    ASSERT_TRUE(screen);
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{
                  "xmlLoader (getorbuild_node): empty type. xml node path: [/layout/children/node]",
                  "Factory say: type [] not registred"}));
    EXPECT_TRUE(screen->getChildByName("kept"));
}

TEST_F(LayoutLoaderTest, MissingAndMalformedFiles) {
    LogCapture log;
    EXPECT_FALSE(xmlLoader::load_node("no-such-layout.xml"));
    EXPECT_FALSE(xmlLoader::load_node("no-such-layout.xml"));
    // The missing file is cached as an empty document: one message.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"cannot load xmlfile by path [no-such-layout.xml]"}));
    // Both calls must give the same document, even for a missing file. This is what keeps the
    // second load from trying the file and logging again.
    EXPECT_EQ(xmlLoader::getDoc("no-such-layout.xml"), xmlLoader::getDoc("no-such-layout.xml"));
    EXPECT_FALSE(xmlLoader::load_node("malformed.xml"));
    auto node = Node::create();
    node->setName("untouched");
    // A file that cannot be parsed leaves an existing node as it was.
    xmlLoader::load(node.get(), "malformed.xml");
    EXPECT_EQ(node->getName(), "untouched");
    EXPECT_EQ(xmlLoader::getDoc("basic.xml"), xmlLoader::getDoc("basic.xml"));
}

TEST_F(LayoutLoaderTest, ParameterFiles) {
    // The file is merged into the collection: keys it does not name, such as "old", keep their
    // values.
    ParamCollection params;
    params["old"] = "1";
    xmlLoader::load(&params, "params.xml");
    EXPECT_EQ(params.get("gold"), "30");  // a later element overwrites
    EXPECT_EQ(params.get("lives"), "20");
    EXPECT_EQ(params.get("old"), "1");
    // The cast picks the overload for parameters; a bare nullptr would fit the one for nodes as
    // well and not compile.
    xmlLoader::load(static_cast<ParamCollection*>(nullptr), "params.xml");  // no crash
}

TEST_F(LayoutLoaderTest, WidgetAttributesReachTheirHooks) {
    xmlLoader::macros::set("img", "images/");
    xmlLoader::macros::set("greeting", "##word##");
    xmlLoader::macros::set("word", "hi");
    xmlLoader::macros::set("snd", "click.ogg");
    // Localisation turns "#hello#" into "world" and, for the check of the
    // second expansion, "hi" into "##word##" again.
    loaderServices::setLocalizer([](const std::string& text, int depth) {
        // The localizer is handed the nesting depth together with the text, and the loader passes
        // 10 for each text of this layout.
        EXPECT_EQ(depth, 10);
        std::string out = text;
        // 7 is the length of "#hello#" with both marks, so the marks disappear along with the key.
        if (auto at = out.find("#hello#"); at != std::string::npos) out.replace(at, 7, "world");
        if (out == "hi") out = "##word##";
        return out;
    });
    auto root = xmlLoader::load_node("widgets.xml");
    ASSERT_TRUE(root);
    auto* button = dynamic_cast<TestButton*>(root->getChildByName("button"));
    ASSERT_TRUE(button);
    EXPECT_EQ(button->normal, "images/n.png");
    EXPECT_EQ(button->selected, "s.png");
    EXPECT_EQ(button->disabled, "d.png");
    // Macros are expanded before and after localising. The first pass ends in "hi", the localizer
    // turns that into "##word##", and the second pass makes it "hi" again. Without the second pass
    // the button would show "##word##".
    EXPECT_EQ(button->text, "hi");
    EXPECT_EQ(button->font, "fonts/a.fnt");
    EXPECT_EQ(button->systemFont, "Arial");
    EXPECT_EQ(button->systemFontSize, 24);
    EXPECT_FALSE(button->scaleEffect);
    EXPECT_EQ(button->sound, "click.ogg");
    EXPECT_FLOAT_EQ(button->delay, 0.5f);
    EXPECT_FALSE(button->isEnabled());

    auto* label = dynamic_cast<TestLabel*>(root->getChildByName("label"));
    ASSERT_TRUE(label);
    // The first pass gives "hi #hello#" and the localizer "hi world". The whole text is not "hi",
    // so the localizer's second rule does not apply here.
    EXPECT_EQ(label->text, "hi world");
    EXPECT_EQ(label->source, "##greeting## #hello#");  // as written, for re-localising
    EXPECT_EQ(label->bmfont, "fonts/b.fnt");
    EXPECT_EQ(label->ttf, "Sans");
    EXPECT_EQ(label->ttfSize, 30u);
    EXPECT_FLOAT_EQ(label->width, 200);
    EXPECT_FLOAT_EQ(label->height, 40);
    EXPECT_EQ(label->align, "center");
    EXPECT_EQ(label->overflow, "shrink");
    EXPECT_EQ(label->strech.mode, Strech::kMin);
    EXPECT_EQ(label->strech.size, eng::Size(100, 20));
    EXPECT_FALSE(label->location);

    auto* scroll = dynamic_cast<TestScrollMenu*>(root->getChildByName("scroll"));
    ASSERT_TRUE(scroll);
    EXPECT_EQ(scroll->cols, 3);
    EXPECT_EQ(scroll->start, eng::Vec2(10, 20));
    EXPECT_EQ(scroll->grid, eng::Size(100, 50));
    EXPECT_EQ(scroll->scissor, eng::Rect(0, 0, 300, 200));
    EXPECT_TRUE(scroll->scissorOn);
    EXPECT_TRUE(scroll->scrollOn);
    EXPECT_FALSE(scroll->byX);
    EXPECT_FALSE(scroll->byY);
    ASSERT_EQ(scroll->items.size(), 2u);
    EXPECT_EQ(scroll->items[0]->normal, "a.png");
    EXPECT_EQ(scroll->items[0]->disabled, "c.png");
    EXPECT_EQ(scroll->items[0]->text, "hi");
    EXPECT_EQ(scroll->items[0]->font, "f.fnt");
    EXPECT_EQ(scroll->items[0]->getTag(), 1);  // the rest of the element applied
    EXPECT_EQ(scroll->items[1]->getName(), "second");
    // One entry for two items: the menu is aligned once, with its 3 columns, and not after each
    // item.
    EXPECT_EQ(scroll->alignedWith, (std::vector<int>{3}));
    ASSERT_EQ(scroll->unclipped.size(), 1u);
    EXPECT_EQ(scroll->unclipped[0]->getName(), "arrow");
    EXPECT_EQ(scroll->unclipped[0]->getLocalZOrder(), 5);

    // The item's callback resolves to the layout's extension.
    ASSERT_TRUE(scroll->items[1]->callback);
    scroll->items[1]->callback(scroll->items[1].get());
    // The tag that changes is the root's, so the event ran on the layout and not on the item
    // passed in as the sender.
    EXPECT_EQ(root->getTag(), 99);
}

TEST_F(LayoutLoaderTest, UnnamedScrollMenuItemsAreEachANewItem) {
    auto scroll = eng::dynamicPointerCast<TestScrollMenu>(xmlLoader::load_node("scrollmenu-unnamed-items.xml"));
    ASSERT_TRUE(scroll);
    std::vector<std::pair<std::string, int>> items;
    // Collects picture and tag in menu order. The last item carries the tag of the later element
    // that repeats its name, while the items without a name do not overwrite one another.
    for (const auto& item : scroll->items) items.emplace_back(item->normal, item->getTag());
    // A repeated name still re-configures its item.
    EXPECT_EQ(items, (std::vector<std::pair<std::string, int>>{{"a.png", 1}, {"b.png", 2}, {"c.png", 3}, {"d.png", 5}}));
}

TEST_F(LayoutLoaderTest, CallbacksResolveThroughTheDirectoryStack) {
    auto outer = eng::dynamicPointerCast<TestScreen>(xmlLoader::load_node("callbacks.xml"));
    ASSERT_TRUE(outer);
    auto button = [](Node* parent, const char* name) {
        auto* b = dynamic_cast<TestButton*>(parent->getChildByName(name));
        // An EXPECT, because the ASSERT macros cannot be used in a function that returns a value.
        EXPECT_TRUE(b) << name;
        return b;
    };
    button(outer.get(), "b1")->callback(nullptr);
    EXPECT_EQ(outer->getTag(), 42);
    button(outer.get(), "b2")->callback(nullptr);
    EXPECT_EQ(outer->calls, (std::vector<std::string>{"cb_x"}));
    // A description that no screen on the stack answers gives an empty callback, and the button is
    // built regardless.
    EXPECT_FALSE(button(outer.get(), "b3")->callback);

    auto* inner = dynamic_cast<TestInnerScreen*>(outer->getChildByName("inner"));
    ASSERT_TRUE(inner);
    button(inner, "own")->callback(nullptr);
    EXPECT_EQ(inner->calls, (std::vector<std::string>{"cb_inner_go"}));
    button(inner, "up")->callback(nullptr);  // the inner screen does not know it: the outer does
    EXPECT_EQ(outer->calls, (std::vector<std::string>{"cb_x", "cb_up"}));
    button(inner, "ping")->callback(nullptr);  // innermost first
    EXPECT_EQ(inner->getTag(), 7);
    // Still 42 from "b1": the first screen that knows the event ends the search, so the outer one
    // does not run it as well.
    EXPECT_EQ(outer->getTag(), 42);

    // Nothing is left on the stack after a load.
    EXPECT_FALSE(xmlLoader::get_callback_by_description("runevent:ping"));
}

TEST_F(LayoutLoaderTest, PropertyLinksParamsActionsAndEvents) {
    auto card = eng::dynamicPointerCast<NodeExt_>(xmlLoader::load_node("card.xml"));
    ASSERT_TRUE(card);
    EXPECT_EQ(card->getName(), "mycard");
    Node* title = card->getChildByPath("frame/Hello");
    ASSERT_TRUE(title);  // the "caption" link renamed frame/title
    EXPECT_EQ(card->getChildByPath("frame")->getColor(), eng::Color3B({0, 255, 0}));
    EXPECT_EQ(card->getColor(), eng::Color3B::white());  // links are not applied to the node itself

    EXPECT_EQ(card->getParamCollection().get("gold"), "12");
    EXPECT_EQ(card->getParamCollection().get("title"), "Caption text");
    EXPECT_TRUE(card->getAction("fade"));
    // A description that could not be built and a name that does not exist both read as null.
    EXPECT_FALSE(card->getAction("bad"));
    EXPECT_FALSE(card->getAction("missing"));

    // Two lists of one name append; unknown event types are skipped.
    ASSERT_EQ(card->getEvents().at("appear").size(), 2u);
    EXPECT_TRUE(card->runEvent("appear"));
    EXPECT_EQ(card->getPosition(), eng::Vec2(1, 2));
    // The list exists although it contains a type that is skipped; its one usable event stays.
    EXPECT_EQ(card->getEvents().at("broken").size(), 1u);
    // The result tells whether a list of that name exists to run.
    EXPECT_FALSE(card->runEvent("nothing"));
}

TEST_F(LayoutLoaderTest, NodeEnabledAndTimerAttributes) {
    auto node = eng::dynamicPointerCast<NodeExt_>(xmlLoader::load_node("timers.xml"));
    ASSERT_TRUE(node);
    // For this attribute any text other than "yes" tested here means off, so "true" further down
    // switches an enabled node off again and runs the event that sets the tag to 1.
    EXPECT_FALSE(node->isNodeEnabled());  // "true" is not "yes"
    EXPECT_TRUE(node->isTimerEnabled());
    EXPECT_FLOAT_EQ(node->getTimerDuration(), 2.5f);
    EXPECT_FLOAT_EQ(node->getTimerRemaining(), 2.5f);
    EXPECT_EQ(node->getTimerEvent(), "ring");

    // With the events loaded, the attributes run them.
    xmlLoader::setProperty(node.get(), "nodeEnabled", "yes");
    EXPECT_TRUE(node->isNodeEnabled());
    EXPECT_EQ(node->getTag(), 2);
    xmlLoader::setProperty(node.get(), "nodeEnabled", "true");
    EXPECT_FALSE(node->isNodeEnabled());
    EXPECT_EQ(node->getTag(), 1);
    xmlLoader::setProperty(node.get(), "timerEnabled", "no");
    EXPECT_FALSE(node->isTimerEnabled());
    EXPECT_EQ(node->getLocalZOrder(), 0);  // stopping runs no event
    // Starting the timer runs an event at once, which sets the order to 9. The load had started it
    // too, yet the order was still 0 above, because the events were not loaded at that point.
    xmlLoader::setProperty(node.get(), "timerEnabled", "yes");
    EXPECT_EQ(node->getLocalZOrder(), 9);
}

TEST_F(LayoutLoaderTest, ParallaxChildrenGetRatioAndOffset) {
    auto world = eng::dynamicPointerCast<eng::ParallaxNode>(xmlLoader::load_node("parallax.xml"));
    ASSERT_TRUE(world);
    // Children get their places in updateChildren, not when the file is read or the node is moved,
    // so it is called before the first check and again after setPosition.
    world->updateChildren();
    Node* far = world->getChildByName("far");
    Node* near = world->getChildByName("near");
    ASSERT_TRUE(far && near);
    EXPECT_EQ(far->getLocalZOrder(), -1);
    // Seen from the parallax node's parent, a child sits at position x ratio + offset.
    auto seen = [&world](Node* child) { return world->getPosition() + child->getPosition(); };
    EXPECT_NEAR(seen(far).x, 50, 1e-3);
    EXPECT_NEAR(seen(far).y, 10, 1e-3);
    EXPECT_NEAR(seen(near).x, 105, 1e-3);
    world->setPosition(300, 40);
    world->updateChildren();
    // Positions are relative to the parallax node, so the update has to put the child at -150 for
    // it to be seen at 300 - 150 = 150. Its y becomes -30 in the same way, 40 - 30 = 10.
    EXPECT_NEAR(seen(far).x, 150, 1e-3);
    EXPECT_NEAR(seen(far).y, 10, 1e-3);
    EXPECT_NEAR(seen(near).y, 40, 1e-3);
}

TEST_F(LayoutLoaderTest, SpritesTimersAndMenus) {
    // 8 by 4 pixels of 4 bytes each make the 128 bytes. The frame must be in the cache before the
    // load, since the layout refers to it by name.
    auto texture = eng::Texture2D::createWithPixels(8, 4, std::vector<uint8_t>(128, 255));
    eng::SpriteFrameCache::getInstance().addSpriteFrame(eng::SpriteFrame::create(texture, eng::Rect(0, 0, 8, 4)),
                                                        "images::icon");
    LogCapture log;
    auto root = xmlLoader::load_node("sprites.xml");
    ASSERT_TRUE(root);
    auto* icon = dynamic_cast<eng::Sprite*>(root->getChildByName("icon"));
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->getTexture(), texture.get());
    EXPECT_EQ(icon->getContentSize(), eng::Size(8, 4));
    EXPECT_EQ(icon->getBlendFunc(), eng::BlendFunc::Additive);
    auto* odd = dynamic_cast<eng::Sprite*>(root->getChildByName("odd"));
    ASSERT_TRUE(odd);
    // An unknown blend name does not fail the sprite: it falls back to Disable with one warning.
    EXPECT_EQ(odd->getBlendFunc(), eng::BlendFunc::Disable);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"Warning: strToBlendFunc not know blending by string [bogus]"}));

    auto* bar = dynamic_cast<eng::ProgressTimer*>(root->getChildByName("bar"));
    ASSERT_TRUE(bar);
    ASSERT_TRUE(bar->getSprite());
    EXPECT_EQ(bar->getSprite()->getTexture(), texture.get());
    EXPECT_EQ(bar->getType(), eng::ProgressTimer::Type::Bar);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 40);
    EXPECT_EQ(bar->getMidpoint(), eng::Vec2(0, 0.5f));
    EXPECT_EQ(bar->getBarChangeRate(), eng::Vec2(1, 0));

    auto* menu = dynamic_cast<eng::Menu*>(root->getChildByName("menu"));
    ASSERT_TRUE(menu);
    EXPECT_FALSE(menu->isEnabled());
    // The cache outlives the test, so the frame is removed or later tests would find it.
    eng::SpriteFrameCache::getInstance().removeSpriteFrames();
}

TEST_F(LayoutLoaderTest, ActionAttributeRunsTheAction) {
    auto scene = eng::Scene::create();
    // The node must belong to the running scene, as it is the director's frames that move its
    // actions on.
    eng::Director::getInstance().runWithScene(scene);
    frames(1);
    auto node = Node::create();
    scene->addChild(node);
    xmlLoader::setProperty(node.get(), "action", "MoveBy[0.1,10,0]");
    xmlLoader::setProperty(node.get(), "animation", "RotateBy[0.1,90]");
    // Both actions last 0.1 seconds and run side by side; the second attribute does not replace
    // the first. The frames go on past their end, so the full distance and angle are expected.
    frames(20);
    EXPECT_NEAR(node->getPositionX(), 10, 1e-3);
    EXPECT_NEAR(node->getRotation(), 90, 1e-3);
}

}  // namespace
