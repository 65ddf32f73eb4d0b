// ScrollMenu, Scissor and checkPointInNode: touches with the 25-point drag
// threshold, releases elsewhere, touches outside the clip, grid layout,
// range fitting and grid snapping, scrolling by cells, and the layout form.
#include "WidgetTestSupport.h"

#include "support/RecordingRenderer.h"

#include "framework/LayerExt.h"
#include "framework/NodePath.h"
#include "framework/ScrollMenu.h"
#include "framework/checkPointInNode.h"

namespace {

class ScrollMenuTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        ImageManager::shared().load_plist("ui.atlas.xml", "ui");
        Language::shared();
        root = xmlLoader::load_node("scrollmenu_layout.xml");
        ASSERT_TRUE(root);
        scene->addChild(root);
        menu = dynamic_cast<ScrollMenu*>(root->getChildByName("list"));
        ASSERT_TRUE(menu);
        for (size_t i = 0; i < menu->getItemsCount(); ++i) {
            menu->getItem(i)->setSound("");
            menu->getItem(i)->setCallback([this, i](eng::Ref*) { activated.push_back(int(i)); });
        }
    }

    // A drag of the scroll offset by (dx, dy) through a touch's movement.
    void drag(float dx, float dy) {
        eng::Touch touch(9, eng::Vec2());
        touch.moveTo(eng::Vec2(dx, dy));
        menu->scrollMoved(&touch);
    }
    float itemY(size_t i) const { return menu->getItem(i)->getPositionY(); }

    eng::IntrusivePtr<eng::Node> root;
    ScrollMenu* menu = nullptr;
    std::vector<int> activated;
};

TEST_F(ScrollMenuTest, TheLayoutBuildsAlignedItemsAndUnclippedChildren) {
    ASSERT_EQ(menu->getItemsCount(), 5u);
    EXPECT_EQ(menu->getClippingRect(), eng::Rect(100, 100, 300, 200));
    EXPECT_TRUE(menu->isClippingEnabled());
    EXPECT_TRUE(menu->isScrollEnabled());
    EXPECT_FALSE(menu->getAllowScrollByX());
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(menu->getItem(i)->getPosition(), eng::Vec2(250, 250 - 100 * float(i))) << i;
    }
    EXPECT_EQ(menu->getContentSize(), eng::Size(290, 440));
    EXPECT_EQ(menu->getItemByName("b3"), menu->getItem(3));
    // Clipped items and unclipped children are both reachable by name and path.
    eng::Node* arrow = menu->getChildByName("arrow");
    ASSERT_TRUE(arrow);
    EXPECT_EQ(arrow->getParent(), menu->getUnclippedNode());
    EXPECT_EQ(getNodeByPath(root.get(), "list/b2"), menu->getItem(2));
    EXPECT_EQ(getNodeByPath(root.get(), "list/arrow"), arrow);
    EXPECT_EQ(menu->getClippedChildren().size(), 5u);
    // The item's callback from the layout runs the screen's event.
    auto fresh = xmlLoader::load_node("scrollmenu_layout.xml");
    auto* freshMenu = dynamic_cast<ScrollMenu*>(fresh->getChildByName("list"));
    ASSERT_TRUE(freshMenu->getItem(0)->getLabelNormal());
    EXPECT_EQ(freshMenu->getItem(0)->getLabelNormal()->getString(), "AB");
    freshMenu->getItem(0)->activate();
    EXPECT_EQ(fresh->getTag(), 42);
}

TEST_F(ScrollMenuTest, AScaledMenuClipsToItsScaledRectangle) {
    menu->setScale(0.5f, 0.5f);
    RecordingRenderer r;
    r.beginFrame({0, 0, 0, 1});
    root->visit(r, eng::AffineTransform::identity());
    r.endFrame();
    const eng::Vec2 lo = menu->convertToWorldSpace(eng::Vec2(100, 100));
    const eng::Vec2 hi = menu->convertToWorldSpace(eng::Vec2(400, 300));
    const eng::Rect expected(lo, eng::Size(hi.x - lo.x, hi.y - lo.y));
    EXPECT_EQ(expected.size, eng::Size(150, 100));
    bool clipped = false;
    for (const auto& batch : r.batches) {
        if (!batch.clipped) continue;
        clipped = true;
        EXPECT_EQ(batch.clip, expected);
    }
    EXPECT_TRUE(clipped);
}

TEST_F(ScrollMenuTest, AShortMoveStillActivatesALongOneScrolls) {
    // Exactly 25 points: still a tap on the item under the finger.
    touchDown({230, 150});
    EXPECT_EQ(menu->getSelectedItem(), menu->getItem(1));
    touchMove({255, 150});
    touchUp({255, 150});
    EXPECT_EQ(activated, std::vector<int>{1});
    EXPECT_FALSE(menu->getItem(1)->isSelected());

    // 26 points: a drag; nothing is activated, the press is undone.
    touchDown({230, 150});
    touchMove({256, 150});
    EXPECT_TRUE(menu->isScrolling());
    EXPECT_FALSE(menu->getItem(1)->isSelected());
    EXPECT_EQ(menu->getSelectedItem(), nullptr);
    touchUp({230, 150});
    EXPECT_EQ(activated, std::vector<int>{1});
    EXPECT_FALSE(menu->isScrolling());
    // The sideways drag moved nothing: x may not scroll.
    EXPECT_EQ(menu->getScrollOffset(), eng::Vec2());
    EXPECT_EQ(menu->getItem(1)->getPosition(), eng::Vec2(250, 150));
}

TEST_F(ScrollMenuTest, ADragMovesTheItemsAndSnapsThemToTheGrid) {
    touchDown({250, 150});
    touchMove({250, 190});   // the drag starts and follows the finger
    EXPECT_FLOAT_EQ(itemY(1), 190);
    touchMove({250, 225});
    EXPECT_FLOAT_EQ(menu->getScrollOffset().y, 75);
    EXPECT_FLOAT_EQ(itemY(0), 325);
    touchUp({250, 225});
    // 75 snaps to the nearest cell, 100; the items spring there.
    EXPECT_EQ(menu->getScrollOffset(), eng::Vec2(0, 100));
    frames(20, 0.05f);
    EXPECT_FLOAT_EQ(itemY(0), 350);
    EXPECT_FLOAT_EQ(itemY(4), -50);
    EXPECT_TRUE(activated.empty());

    // Past the end of the range: held at 240, where it is not snapped.
    touchDown({250, 150});
    touchMove({250, 200});
    touchMove({250, 500});
    EXPECT_FLOAT_EQ(menu->getScrollOffset().y, 240);
    touchUp({250, 500});
    EXPECT_FLOAT_EQ(menu->getScrollOffset().y, 240);
    frames(20, 0.05f);
    EXPECT_FLOAT_EQ(itemY(0), 490);
}

TEST_F(ScrollMenuTest, ANewDragDuringTheSpringStartsFromTheSnappedPlace) {
    touchDown({250, 150});
    touchMove({250, 190});
    touchMove({250, 225});
    touchUp({250, 225});
    frames(1, 0.05f);  // the spring to 100 is under way
    touchDown({250, 150});
    touchMove({250, 190});
    EXPECT_FLOAT_EQ(menu->getScrollOffset().y, 140);
    frames(20, 0.05f);
    EXPECT_FLOAT_EQ(itemY(0), 250 + 140);
    touchUp({250, 190});
}

TEST_F(ScrollMenuTest, ReleasingOnAnotherItemActivatesNothing) {
    menu->setScrollEnabled(false);
    touchDown({250, 250});
    EXPECT_TRUE(menu->getItem(0)->isSelected());
    touchMove({250, 150});
    EXPECT_FALSE(menu->getItem(0)->isSelected());
    EXPECT_FALSE(menu->getItem(1)->isSelected());  // only the pressed item is ever selected
    touchUp({250, 150});
    EXPECT_TRUE(activated.empty());

    // Back onto the pressed item it is selected again and released there, activated.
    touchDown({250, 250});
    touchMove({250, 150});
    touchMove({250, 255});
    EXPECT_TRUE(menu->getItem(0)->isSelected());
    touchUp({250, 255});
    EXPECT_EQ(activated, std::vector<int>{0});

    // Released elsewhere without a move in between: nothing stays pressed.
    touchDown({250, 250});
    touchUp({250, 150});
    EXPECT_EQ(activated, std::vector<int>{0});
    EXPECT_FALSE(menu->getItem(0)->isSelected());
}

TEST_F(ScrollMenuTest, ATouchOutsideTheClipReachesNothing) {
    // Item 2's picture spans y 30..70, below the clip's bottom edge at 100.
    touchDown({250, 50});
    EXPECT_EQ(menu->getSelectedItem(), nullptr);
    touchUp({250, 50});
    EXPECT_TRUE(activated.empty());
    // Once scrolled into the window it answers.
    drag(0, 100);
    touchDown({250, 150});
    touchUp({250, 150});
    EXPECT_EQ(activated, std::vector<int>{2});
    // Without scrolling or clipping the whole picture answers.
    menu->setScrollEnabled(false);
    menu->setClippingEnabled(false);
    touchDown({250, 50});
    touchUp({250, 50});
    EXPECT_EQ(activated, (std::vector<int>{2, 3}));
}

TEST_F(ScrollMenuTest, DisabledMenusAndItemsTakeNoTouches) {
    menu->setEnabled(false);
    touchDown({250, 250});
    touchUp({250, 250});
    menu->setEnabled(true);
    menu->getItem(0)->setEnabled(false);
    touchDown({250, 250});
    touchUp({250, 250});
    EXPECT_TRUE(activated.empty());
    root->setVisible(false);
    menu->getItem(0)->setEnabled(true);
    touchDown({250, 250});
    touchUp({250, 250});
    EXPECT_TRUE(activated.empty());
}

TEST_F(ScrollMenuTest, AlignPlacesItemsOnTheGrid) {
    auto grid = ScrollMenu::create();
    for (int i = 0; i < 7; ++i) {
        auto item = kxMenuItem::create();
        item->setContentSize(eng::Size(100, 100));
        grid->addItem(item);
    }
    grid->align(3);  // no grid size: nothing happens
    EXPECT_EQ(grid->getItem(3)->getPosition(), eng::Vec2());
    grid->setGrisSize(eng::Size(100, -100));
    grid->align(3);
    EXPECT_EQ(grid->getAlignedColums(), 3);
    EXPECT_EQ(grid->getItem(0)->getPosition(), eng::Vec2(50, -50));
    EXPECT_EQ(grid->getItem(3)->getPosition(), eng::Vec2(50, -150));
    EXPECT_EQ(grid->getItem(4)->getPosition(), eng::Vec2(150, -150));
    EXPECT_EQ(grid->getItem(6)->getPosition(), eng::Vec2(50, -250));
    EXPECT_EQ(grid->getContentSize(), eng::Size(300, 300));
    // No columns: one row.
    grid->setAlignedStartPosition(eng::Vec2(10, 20));
    grid->align(0);
    EXPECT_EQ(grid->getItem(6)->getPosition(), eng::Vec2(660, -30));
    grid->removeAllItems();
    EXPECT_EQ(grid->getItemsCount(), 0u);
    EXPECT_EQ(grid->getContentSize(), eng::Size());
    EXPECT_TRUE(grid->getClippedChildren().empty());
}

TEST_F(ScrollMenuTest, FitPositionKeepsTheOffsetInRangeAndSnapsToTheGrid) {
    auto list = ScrollMenu::create();
    list->setClippingRect(eng::Rect(0, 0, 400, 300));
    list->setContentSize(eng::Size(400, 650));  // d = (0, -350)
    list->setGrisSize(eng::Size(0, 100));       // upward
    struct Case {
        eng::Vec2 in, out;
    };
    const Case upward[] = {{{5, -450}, {0, -350}}, {{-3, 50}, {0, 0}}, {{0, -120}, {0, -120}}};
    for (const Case& c : upward) EXPECT_EQ(list->fitPosition(c.in), c.out) << c.in.y;

    struct Snap {
        float drag, snapped;
    };
    const Snap snaps[] = {{-130, -100}, {-170, -200}, {-40, 0}, {-340, -300}, {-350, -350}, {-600, -350}};
    for (const Snap& s : snaps) {
        auto fresh = ScrollMenu::create();
        fresh->setClippingRect(eng::Rect(0, 0, 400, 300));
        fresh->setContentSize(eng::Size(400, 650));
        fresh->setGrisSize(eng::Size(0, 100));
        eng::Touch touch(1, eng::Vec2());
        touch.moveTo(eng::Vec2(0, s.drag));
        fresh->scrollMoved(&touch);
        EXPECT_EQ(fresh->fitPositionByGrid().y, s.snapped) << s.drag;
    }

    list->setGrisSize(eng::Size(0, -100));  // downward
    EXPECT_EQ(list->fitPosition({0, 450}), eng::Vec2(0, 350));
    EXPECT_EQ(list->fitPosition({0, -5}), eng::Vec2(0, 0));
    // Horizontal only, grid width 0: downward; x within [0, d.width].
    list->setAllowScrollByY(false);
    list->setGrisSize(eng::Size(0, 0));
    list->setContentSize(eng::Size(100, 300));
    EXPECT_EQ(list->fitPosition({500, 0}), eng::Vec2(300, 0));
}

TEST_F(ScrollMenuTest, ScrollMovesByWholeCellsInsideTheRange) {
    menu->scroll(0, -1);  // downward grid: -1 cell is +100
    EXPECT_EQ(menu->getScrollOffset(), eng::Vec2(0, 100));
    frames(20, 0.05f);
    EXPECT_FLOAT_EQ(itemY(0), 350);
    menu->scroll(0, -5);
    EXPECT_EQ(menu->getScrollOffset(), eng::Vec2(0, 240));
    frames(20, 0.05f);
    EXPECT_FLOAT_EQ(itemY(0), 490);
    // Already at the end: the items stay.
    menu->scroll(0, -1);
    frames(20, 0.05f);
    EXPECT_FLOAT_EQ(itemY(0), 490);
    // A locked scroll follows no finger.
    menu->scroll(0, 3);
    frames(20, 0.05f);
    menu->scrollLock();
    drag(0, 50);
    EXPECT_EQ(menu->getScrollOffset(), eng::Vec2());
    EXPECT_FLOAT_EQ(itemY(0), 250);
}

TEST(CheckPointInNodeTest, InsideIsStrictAndNeedsVisibleAncestors) {
    auto parent = eng::Node::create();
    auto node = eng::Node::create();
    node->setContentSize(eng::Size(100, 50));
    node->setPosition(10, 20);
    parent->addChild(node);
    EXPECT_TRUE(checkPointInNode(node.get(), {50, 40}));
    EXPECT_FALSE(checkPointInNode(node.get(), {10, 40}));   // on the left edge
    EXPECT_FALSE(checkPointInNode(node.get(), {110, 40}));  // on the right edge
    EXPECT_FALSE(checkPointInNode(node.get(), {50, 70}));   // on the top edge
    EXPECT_FALSE(checkPointInNode(node.get(), {50, 19}));
    parent->setVisible(false);
    EXPECT_FALSE(checkPointInNode(node.get(), {50, 40}));
    EXPECT_FALSE(checkPointInNode(nullptr, {0, 0}));
}

}  // namespace
