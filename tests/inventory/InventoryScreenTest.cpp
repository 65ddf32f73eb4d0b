// What the player does on the inventory screen, headless on the shipped
// layouts and tables: selling, merging, paying for timers, buying cells,
// attaching by dragging onto a slot and taking gear off, and leaving; and
// what the player sees fit: the tower types inside their panel, prices
// between the buttons' rivets.
#include "ScreenTestSupport.h"

#include "framework/Factory.h"

namespace {

using ItemPtr = InventoryGear::ItemPtr;

// Each test fills the save or the inventory, pushes the screen with open(), then acts on it by
// calling the layer's own methods, dispatching touches and keys, or resizing the design area. A
// yes or no goes through answer(), which takes the topmost open question and runs two frames. The
// results are read back from the shared inventory, equipment and score counter, and from the
// labels. A timer that has to end needs tick(), which moves the test's clock and updates the
// inventory.
class InventoryScreen : public ScreenWorld {};

TEST_F(InventoryScreen, SellingPaysTheLevelsPriceAndLeavesTheRestOfTheGroup) {
    InventoryGear& inventory = InventoryGear::shared();
    for (int i = 0; i < 3; ++i) inventory.add("power", 2);
    setGold(100);
    open();
    ASSERT_EQ(list().getIconCount(), 1u);
    InventoryGear::List items;
    inventory.fetch(items);
    // Three equal items share one icon, so picking the second of them selects the whole group of
    // three.
    list().select(items[1]);
    EXPECT_EQ(list().getSelectedCount(), 3);
    EXPECT_EQ(text(&layer(), "gearbuttonsmenu/sell/normal/cost"), toStr(tables().costSell(2)));

    layer().sell();
    ASSERT_TRUE(dialog());
    EXPECT_EQ(gold(), 100);  // nothing before the answer
    // Ticking "don't ask" comes before the yes, and it is what lets the sale below go through
    // without a question.
    ASSERT_TRUE(answer(true, /*tick*/ true));
    EXPECT_EQ(gold(), 100 + tables().costSell(2));
    EXPECT_EQ(count(), 2);
    ASSERT_EQ(list().getIconCount(), 1u);
    EXPECT_EQ(text(list().getItem(0), "count"), "2");
    EXPECT_FALSE(layer().getSelectedItem());  // the sale clears the selection

    // Ticked: the next sale asks no more. "No" to a question changes nothing.
    items.clear();
    // The list from before the sale still named the sold item, so it is filled again before the
    // next pick.
    inventory.fetch(items);
    list().select(items[0]);
    layer().sell();
    EXPECT_FALSE(dialog());
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(gold(), 100 + 2 * tables().costSell(2));
    EXPECT_TRUE(UserData::shared().get("inventory_first_sell", false));
}

TEST_F(InventoryScreen, MergingNeedsAPartnerTheGoldAndACell) {
    InventoryGear& inventory = InventoryGear::shared();
    ItemPtr alone = inventory.add("rate", 4);
    ItemPtr a = inventory.add("power", 2);
    inventory.add("power", 2);
    // The price goes by the level of the items merged, 2, not by the level 3 that comes out.
    const int price = tables().costUpgrade(2);
    setGold(price - 1);
    open();

    list().select(alone);  // no partner: nothing to ask
    layer().upgrade();
    EXPECT_FALSE(dialog());
    list().select(a);  // not enough gold: nothing either
    // The button is off, yet upgrade() is called directly as well: the method has to refuse by
    // itself and not lean on the button.
    EXPECT_FALSE(dynamic_cast<eng::MenuItem*>(layer().getChildByPath("gearbuttonsmenu/upgrade"))->isEnabled());
    layer().upgrade();
    EXPECT_FALSE(dialog());

    // The gold changes while the item stays selected and no frame runs before the check, so the
    // button must follow the counter at once.
    setGold(price + 5);
    EXPECT_TRUE(dynamic_cast<eng::MenuItem*>(layer().getChildByPath("gearbuttonsmenu/upgrade"))->isEnabled());
    layer().upgrade();
    ASSERT_TRUE(dialog());
    EXPECT_NE(text(dialog(), "text").find(toStr(price)), std::string::npos);
    ASSERT_TRUE(answer(true));
    EXPECT_EQ(gold(), 5);
    // Three items less the partner used up: the rate item and the merged one remain.
    EXPECT_EQ(count(), 2);
    EXPECT_EQ(a->getLevel(), 3);
    EXPECT_EQ(a->getState(), GearItem::kUpgrading);
    // The key ends in the kind and the level reached, here power and 3.
    EXPECT_EQ(UserData::shared().get("QuestTaskGearUpgradepower3", 0), 1);
}

TEST_F(InventoryScreen, AMergeThatNeedsACellTheInventoryLacksIsRefused) {
    InventoryGear& inventory = InventoryGear::shared();
    for (int i = 0; i < 3; ++i) inventory.add("power", 2);
    for (int i = 0; i < 99; ++i) inventory.add("junk" + toStr(i), 1);
    // The three power items share one cell and the 99 junk kinds take one each: 100 cells, all of
    // them used. A merge would split the power group into one upgrading item and one idle item,
    // which needs cell 101.
    ASSERT_FALSE(inventory.isFreeSpace());
    setGold(100000);
    open();
    InventoryGear::List items;
    inventory.fetch(items);
    for (const ItemPtr& item : items)
        if (item->getName() == "power") list().select(item);
    // dialog() finds only confirm questions, so the refusal window is noticed by the scene's group
    // count instead.
    const size_t groups = scene->getGroupCount();
    layer().upgrade();
    EXPECT_FALSE(dialog());
    EXPECT_EQ(scene->getGroupCount(), groups + 1);  // the failure window
    EXPECT_EQ(gold(), 100000);
    EXPECT_EQ(count(), 102);
}

TEST_F(InventoryScreen, PayingForATimerCostsWhatIsLeft) {
    // State 1 is an upgrade, 600 s long and started now. What is left follows from the start time
    // and the duration, so the 0 stored before the duration does not end it: after 60 s there are
    // 540 s to go.
    startWith("1 power 3 1 none 0 600 " + toStr(clock.time) + " 0}");
    // The gold is set after startWith(), which drops the score counter along with the inventory.
    setGold(1000);
    open();
    ItemPtr slow = InventoryGear::shared().get(1);
    tick(60);
    ASSERT_TRUE(slow->isTimerRunning());
    const int price = tables().costRate(slow->getTime());
    EXPECT_EQ(price, 30);  // sqrt(540 / 60) * 10
    layer().rateTime(slow);
    ASSERT_TRUE(answer(true));
    EXPECT_EQ(gold(), 1000 - price);
    // Paying takes the gold at once, but the item turns idle only when the timers are next
    // updated.
    tick(1);
    EXPECT_EQ(slow->getState(), GearItem::kIdle);

    // A timer with nothing left costs nothing.
    startWith("3 crit 2 1 none 0 1 " + toStr(clock.time) + " 0}");
    // startWith() replaced the inventory the first screen was showing, so a new screen is opened.
    // The gold was saved and is still 970.
    open();
    ItemPtr last = InventoryGear::shared().get(3);
    // Only the clock moves, with no update: the 1 s timer has run out while the item has not yet
    // been set idle.
    clock.time += 1;
    layer().rateTime(last);
    ASSERT_TRUE(answer(true));
    EXPECT_EQ(gold(), 1000 - price);
}

TEST_F(InventoryScreen, BuyingCellsNeedsTheGold) {
    const int price = tables().costExpandInventory();
    setGold(price - 1);
    open();
    // The list has an entry for every cell, so an empty inventory still shows 100.
    EXPECT_EQ(list().getItemsCount(), 100u);
    ASSERT_TRUE(layer().expandInventory(false));
    // Unlike merging, the question comes up even when the gold is short, and it is the yes that
    // changes nothing.
    ASSERT_TRUE(answer(true));
    EXPECT_EQ(InventoryGear::shared().capacity(), 100);
    EXPECT_EQ(gold(), price - 1);

    setGold(price);
    layer().expandInventory(false);
    ASSERT_TRUE(answer(true));
    EXPECT_EQ(InventoryGear::shared().capacity(), 100 + tables().expandInventoryValue());
    EXPECT_EQ(gold(), 0);
    EXPECT_EQ(list().getItemsCount(), size_t(100 + tables().expandInventoryValue()));
    // The new run reads the capacity from the save, so the purchase must have been stored.
    restart();
    EXPECT_EQ(InventoryGear::shared().capacity(), 100 + tables().expandInventoryValue());
}

TEST_F(InventoryScreen, GearDraggedOntoItsSlotIsAttachedAndATapTakesItOff) {
    ItemPtr power = InventoryGear::shared().add("power", 2);
    open();
    layer().getUnitMenu()->selectUnit("cannon");
    ASSERT_EQ(details().getTower(), "cannon");
    GearIcon* icon = list().iconOf(power);
    ASSERT_TRUE(icon);
    eng::Node* slot = details().slot("power");
    ASSERT_TRUE(slot);
    // Icon and slot have different parents, so both positions are turned into world points before
    // they are used for touches.
    const eng::Vec2 from = icon->getParent()->convertToWorldSpace(icon->getPosition());
    const eng::Vec2 to = slot->getParent()->convertToWorldSpace(slot->getPosition());

    // A drop far from the slot does nothing; one on the slot asks.
    auto& touches = eng::Director::getInstance().getEventDispatcher();
    // One finger goes down on the icon, moves 60 points aside, jumps to the end point and lifts
    // there. Every drag starts at the same point, so the second one also needs the icon to be back
    // in its place after the failed drop.
    auto dragTo = [&](const eng::Vec2& end) {
        touches.dispatchTouchesBegan({{1, from}});
        touches.dispatchTouchesMoved({{1, from + eng::Vec2(60, 0)}});
        touches.dispatchTouchesMoved({{1, end}});
        touches.dispatchTouchesEnded({{1, end}});
        frames(1);
    };
    dragTo(to + eng::Vec2(0, 300));
    EXPECT_FALSE(dialog());
    // A drop 20 points off in both directions still counts as on the slot.
    dragTo(to + eng::Vec2(20, -20));
    ASSERT_TRUE(dialog());
    ASSERT_TRUE(answer(true));
    EXPECT_EQ(TowerEquipment::shared().find("cannon", "power"), 2);
    EXPECT_EQ(text(&details(), "stats/damage"), "×" + toStr(1 + tables().damage(2)));
    // An attached item leaves the list, though the inventory still owns it.
    EXPECT_EQ(list().getIconCount(), 0u);

    details().onSlot("power");
    ASSERT_TRUE(answer(true));
    // Taking gear off has two steps: the yes starts the extraction, and the slot is freed and the
    // icon returns once its timer has ended.
    EXPECT_EQ(power->getState(), GearItem::kExtracting);
    tick(1);
    EXPECT_FALSE(power->isEquipped());
    EXPECT_EQ(TowerEquipment::shared().find("cannon", "power"), 0);
    EXPECT_EQ(list().getIconCount(), 1u);
}

TEST_F(InventoryScreen, AnItemOnATakenSlotReplacesTheOldOne) {
    ItemPtr old = InventoryGear::shared().add("crit", 1);
    ItemPtr better = InventoryGear::shared().add("crit", 4);
    ASSERT_TRUE(TowerEquipment::shared().add("ice", old));
    open();
    layer().getUnitMenu()->selectUnit("ice");
    list().select(better);
    details().onSlot("crit");  // the slot holds an item: taking it off is asked
    ASSERT_TRUE(answer(false));
    EXPECT_TRUE(old->isIdle());

    layer().attachFlow("ice", better);
    ASSERT_TRUE(dialog());
    ASSERT_TRUE(answer(true));
    EXPECT_EQ(old->getState(), GearItem::kExtracting);
    // Right after the yes both items name the tower: the old one is still coming off while the new
    // one is already held. The slot is therefore looked up only after the tick, when it must give
    // the new level, 4.
    EXPECT_EQ(better->getHolder(), "ice");
    tick(1);
    EXPECT_EQ(TowerEquipment::shared().find("ice", "crit"), 4);
    EXPECT_FALSE(old->isEquipped());
}

TEST_F(InventoryScreen, CloseAndTheBackKeyLeaveForTheSceneBelow) {
    open();
    layer().get_callback_by_description("close")(nullptr);
    frames(1);
    EXPECT_EQ(eng::Director::getInstance().getRunningScene(), base.get());

    open();
    auto& keys = eng::Director::getInstance().getEventDispatcher();
    // Press and release are both sent, as a real key would.
    keys.dispatchKey(eng::KeyCode::Back, true);
    keys.dispatchKey(eng::KeyCode::Back, false);
    frames(1);
    EXPECT_EQ(eng::Director::getInstance().getRunningScene(), base.get());
    // One scene left means that neither of the two screens stayed on the stack.
    EXPECT_EQ(eng::Director::getInstance().getSceneCount(), 1u);
}

TEST_F(InventoryScreen, OnANarrowScreenThePanelsShrinkToFit) {
    // A 4:3 screen: 1440 design points wide.
    eng::Director::getInstance().setDesignResolutionSize(1440, 1080, eng::ResolutionPolicy::ShowAll);
    open();
    const eng::Rect clip = list().getClippingRect();
    // The clip rectangle is in the list's own space, so its corners are converted to compare them
    // with the halves of the screen.
    const eng::Vec2 lo = list().convertToWorldSpace(clip.origin);
    const eng::Vec2 hi = list().convertToWorldSpace(eng::Vec2(clip.maxX(), clip.maxY()));
    EXPECT_GE(lo.x, 0);
    EXPECT_LE(hi.x, 720);  // the left half
    // 1440 of 1920 points is 0.75, the scale the panel must be drawn at.
    EXPECT_NEAR(hi.x - lo.x, clip.size.width * 0.75f, 0.5f);
    eng::Node* critSlot = details().slot("critvalue");
    const eng::Vec2 right = critSlot->getParent()->convertToWorldSpace(critSlot->getPosition());
    EXPECT_GT(right.x, 720);
    EXPECT_LT(right.x, 1440);
    // The title bar keeps its size.
    EXPECT_FLOAT_EQ(layer().getChildByName("title")->getScaleX(), 1);
}

TEST_F(InventoryScreen, AResizeLaysTheScreenOutAsIfItWereOpenedAtTheNewSize) {
    // Where every node of the screen is drawn, and how large.
    auto look = [this] {
        std::vector<std::pair<eng::Vec2, float>> nodes;
        for (const auto& child : layer().getChildren())
            nodes.emplace_back(layer().convertToWorldSpace(child->getPosition()), child->getScaleX());
        return nodes;
    };
    auto expectSameLook = [](const auto& a, const auto& b) {
        // A different count ends the comparison here, before the loop could index past the shorter
        // list.
        ASSERT_EQ(a.size(), b.size());
        for (size_t i = 0; i < a.size(); ++i) {
            EXPECT_NEAR(a[i].first.x, b[i].first.x, 0.05f) << i;
            EXPECT_NEAR(a[i].first.y, b[i].first.y, 0.05f) << i;
            EXPECT_NEAR(a[i].second, b[i].second, 1e-4f) << i;
        }
    };
    auto& director = eng::Director::getInstance();
    director.setDesignResolutionSize(1440, 1080, eng::ResolutionPolicy::ShowAll);
    open();
    // The two reference looks come from screens opened fresh at each size. The resized screen is
    // compared with them.
    const auto narrow = look();
    layer().get_callback_by_description("close")(nullptr);
    frames(1);
    director.setDesignResolutionSize(1920, 1080, eng::ResolutionPolicy::ShowAll);
    open();
    const auto wide = look();

    // No frame runs between the resize and the look, so the layout has to be redone within the
    // call.
    director.setDesignResolutionSize(1440, 1080, eng::ResolutionPolicy::ShowAll);
    expectSameLook(look(), narrow);
    // The detour over a third width shows that the layout depends on the current size alone, and
    // that scales do not pile up from one resize to the next.
    director.setDesignResolutionSize(1200, 1080, eng::ResolutionPolicy::ShowAll);
    director.setDesignResolutionSize(1920, 1080, eng::ResolutionPolicy::ShowAll);
    expectSameLook(look(), wide);
}

// Where a node is drawn, in design points.
eng::Rect worldBox(const eng::Node* node) {
    // A bounding box is given in the parent's space, so the parent's transform is applied, and the
    // node must have a parent.
    return node->getParent()->getNodeToWorldTransform().applyToRect(node->getBoundingBox());
}

TEST_F(InventoryScreen, EveryTowerTypeShowsItsIconInsideThePanelOnWideAndNarrowScreens) {
    for (float width : {1920.f, 1440.f}) {
        eng::Director::getInstance().setDesignResolutionSize(width, 1080, eng::ResolutionPolicy::ShowAll);
        // The second pass pushes its screen over the first one; layer() follows the newest.
        open();
        const eng::Rect panel = worldBox(layer().getChildByName("towerframe"));
        UnitMenu& units = *layer().getUnitMenu();
        ASSERT_EQ(units.getUnits().size(), 5u);
        for (const std::string& name : units.getUnits()) {
            kxMenuItem* item = units.getItemByName(name);
            ASSERT_TRUE(item) << name;
            EXPECT_TRUE(item->getChildByName("icon")) << name << " has no icon";
            const eng::Rect box = worldBox(item);
            EXPECT_TRUE(box.minX() >= panel.minX() && box.maxX() <= panel.maxX() && box.minY() >= panel.minY() &&
                        box.maxY() <= panel.maxY())
                << name << " at " << width << ": x " << box.minX() << "-" << box.maxX() << " in " << panel.minX() << "-"
                << panel.maxX();
        }
    }
}

TEST_F(InventoryScreen, CaptionsAndPricesOfAnyLengthStayBetweenTheRivets) {
    // The rivets of the 320-wide button stand at x 28 and 284, 5 points wide.
    Language::shared().set("ru");
    // The language is set before the screen is built, so the captions are Russian from the start.
    open();
    for (const char* button : {"sell", "upgrade"}) {
        eng::Node* face = layer().getChildByPath(std::string("gearbuttonsmenu/") + button + "/normal");
        ASSERT_TRUE(face) << button;
        auto* caption = dynamic_cast<eng::Label*>(face->getChildByName("caption"));
        auto* cost = dynamic_cast<eng::Label*>(face->getChildByName("cost"));
        eng::Node* coin = face->getChildByName("coin");
        ASSERT_TRUE(caption && cost && coin) << button;
        for (const char* price : {"45", "1250", "9999999"}) {
            // The box is read straight after the text is set, so the label has to fit itself
            // without waiting for a frame.
            cost->setString(price);
            const eng::Rect box = cost->getBoundingBox();
            // The price sits between the coin and the right rivet, with one point of overlap
            // allowed at the coin.
            EXPECT_GE(box.minX(), coin->getBoundingBox().maxX() - 1) << button << " " << price;
            EXPECT_LE(box.maxX(), 284 - 5) << button << " " << price;
        }
        // Doubling the caption makes it longer than the layout's own text. It must stay between
        // the left rivet, which ends at 33, and the coin.
        caption->setString(caption->getString() + " " + caption->getString());
        EXPECT_GE(caption->getBoundingBox().minX(), 28 + 5) << button;
        EXPECT_LE(caption->getBoundingBox().maxX(), coin->getBoundingBox().minX() + 1) << button;
    }
}

TEST_F(InventoryScreen, TheFourScreenTypesAreBooked) {
    for (const char* name : {"inventorylayer", "gearlist", "unitlist", "unitdetails"})
        EXPECT_TRUE(Factory::shared().isBooked(name)) << name;
    // Building one directly shows that the booking yields a layer even without a scene around it.
    EXPECT_TRUE(Factory::shared().build<InventoryLayer>("inventorylayer"));
}

}  // namespace
