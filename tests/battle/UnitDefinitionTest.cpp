// The unit definition format: document element keys and child elements.
#include "UnitTestSupport.h"

#include "battle/MachineUnit.h"

namespace {

// Each test builds a fresh unit from a fixture file through unit() and checks what the document
// leaves in the getters. Two of them then call load() again with a small document made in memory,
// to show how a second read lands on top of the first: allowed targets are appended, while single
// values such as the type are replaced. The last test goes below documents and calls setProperty
// directly, where the return value tells whether the key was recognised as a unit key.
class UnitDefinitionTest : public UnitTest {};

TEST_F(UnitDefinitionTest, KeysOfTheDocumentElementSetTheUnit) {
    // The macro has to be in place before the unit is built, because the fixture's sound path is
    // completed from it: walk.ogg comes out as audio/sound/walk.ogg below.
    xmlLoader::macros::set("sound_dir", "audio/sound/");
    auto u = unit("definition_keys.xml");
    ASSERT_TRUE(u);
    EXPECT_EQ(u->getName(), "keys");
    EXPECT_FLOAT_EQ(u->getRadius(), 150);
    // No rate has been set on this unit, so the default, the full and the current health are the
    // same 80. After setRate they would differ.
    EXPECT_FLOAT_EQ(u->getDefaultHealth(), 80);
    EXPECT_FLOAT_EQ(u->getHealth(), 80);
    EXPECT_FLOAT_EQ(u->getCurrentHealth(), 80);
    EXPECT_FLOAT_EQ(u->getMover().getVelocity(), 40);
    EXPECT_FLOAT_EQ(u->getMover().getDefaultVelocity(), 40);
    EXPECT_EQ(u->getType(), UnitType::tower);
    EXPECT_EQ(u->getEffectOnShoot(), "type:bullet");
    EXPECT_EQ(u->getLevel(), 2u);
    EXPECT_EQ(u->getMaxLevel(), 3u);
    EXPECT_TRUE(u->getDamageBySector());
    EXPECT_FLOAT_EQ(u->getDamageBySectorAngle(), 30);
    EXPECT_EQ(u->getMaxTargets(), 2);
    EXPECT_EQ(u->getUnitLayer(), UnitLayer::any) << "an empty unitlayer is any";
    EXPECT_EQ(u->getSoundMove(), "audio/sound/walk.ogg");
    EXPECT_EQ(u->getLifeCost(), 4);
    EXPECT_EQ(u->getAllowTargets(), std::vector<UnitLayer>{UnitLayer::sky});
    EXPECT_EQ(u->getBullet(), "units/bullet_line.xml");
    EXPECT_EQ(u->getAdditionalZ(), 7);
    EXPECT_FALSE(u->getAlwaysMove()) << "the machine's params, read after the keys, reset it";
    EXPECT_EQ(u->getPairUnitName(), "twin");
    EXPECT_EQ(u->getTouches(), 3);
    EXPECT_EQ(u->getMaxLevelForLevel(), 0u) << "the player's upgrade level, none yet";
}

// The parameters are a map from angle to a list, and the shot number is the index into that list.
// Skipped shot numbers therefore leave default entries, and the list is as long as the highest
// shot plus one.
TEST_F(UnitDefinitionTest, BulletParametersAreKeptPerAngleAndShot) {
    auto u = unit("definition_keys.xml");
    const auto& params = u->getBulletParams();
    // The size is asserted first because at() throws for an angle that is not in the map. The
    // float keys 0 and 90 are exact, so looking them up by value works.
    ASSERT_EQ(params.size(), 2u);
    const auto& at0 = params.at(0.f);
    ASSERT_EQ(at0.size(), 3u) << "shot 2 grows the list to three entries";
    EXPECT_FLOAT_EQ(at0[0].rotation, 10);
    EXPECT_EQ(at0[0].offset, eng::Vec2(20, 30));
    EXPECT_EQ(at0[1].offset, eng::Vec2()) << "shot 1 was never given";
    EXPECT_FLOAT_EQ(at0[2].rotation, 5);
    EXPECT_EQ(at0[2].offset, eng::Vec2(1, 2));
    const auto& at90 = params.at(90.f);
    ASSERT_EQ(at90.size(), 1u);
    EXPECT_FLOAT_EQ(at90[0].angle, 90);
    EXPECT_FLOAT_EQ(at90[0].rotation, -10);
    EXPECT_EQ(at90[0].offset, eng::Vec2(-20, 30));
}

TEST_F(UnitDefinitionTest, ChildElementsReachMachineEffectsMoverExtraAndSkills) {
    auto u = unit("definition_keys.xml");
    EXPECT_EQ(u->getVolleySize(), 3);
    EXPECT_FLOAT_EQ(u->getShotDelay(), 0.25f);
    EXPECT_FALSE(u->getTargetRequired());
    EXPECT_FLOAT_EQ(u->getCockingDuration(), 0.5f);
    EXPECT_FLOAT_EQ(u->getChargingDuration(), 2);
    EXPECT_FLOAT_EQ(u->getRelaxationDuration(), 1.5f);
    EXPECT_FLOAT_EQ(u->getWaitDuration(), 4);
    EXPECT_FLOAT_EQ(u->getDeathDuration(), 0.75f);

    const kxEffect& shoot = u->getShootEffect();
    EXPECT_FLOAT_EQ(shoot.damage, 12);
    EXPECT_FLOAT_EQ(shoot.crit, 0.5f);
    EXPECT_FLOAT_EQ(shoot.critValue, 3);
    EXPECT_FLOAT_EQ(shoot.fireRate, 4);
    EXPECT_FLOAT_EQ(shoot.slowRate, 0.5f) << "read from the negative child";
    EXPECT_FLOAT_EQ(shoot.velocityTime, 0) << "loading gives the table's default";
    // The unit's own defence is carried into the record of what it receives.
    EXPECT_FLOAT_EQ(u->getEffect().armor, 20);
    EXPECT_FLOAT_EQ(u->getEffect().fireResist, 2);
    // What the unit deals and what it receives are two separate records: the 12 damage of the
    // shoot effect must not show up here, or the unit would start with damage against itself.
    EXPECT_FLOAT_EQ(u->getEffect().damage, 0);

    EXPECT_EQ(u->getMover().getAllowAngles(), (std::vector<uint32_t>{0, 180}));
    EXPECT_FLOAT_EQ(u->getMover().getAngleThresold(), 90);

    EXPECT_EQ(u->extra().getPositionElectro(), eng::Vec2(1, 2));
    EXPECT_EQ(u->extra().getSizeElectro(), "big");
    EXPECT_FLOAT_EQ(u->extra().getScaleElectro(), 1);
    EXPECT_EQ(u->extra().getPositionFire(), eng::Vec2(3, 4));
    EXPECT_FLOAT_EQ(u->extra().getScaleFire(), 2);
    EXPECT_FLOAT_EQ(u->extra().getScaleFreezing(), 0.5f);

    EXPECT_EQ(u->getSkills().size(), 1u) << "the unknown skill is skipped";
    EXPECT_EQ(u->getParamCollection().get("bodycenter", ""), "0x20") << "other children go to the node extension";
}

TEST_F(UnitDefinitionTest, TemplateAndOverridesAppendAllowedTargetsAndUnknownLayerIsEarth) {
    auto u = unit("layer_unknown_over_template.xml");
    ASSERT_TRUE(u);
    EXPECT_EQ(u->getName(), "renamed");
    // An unknown layer text reads as earth, whereas the empty text in the first test reads as any.
    // The two cases must stay apart.
    EXPECT_EQ(u->getUnitLayer(), UnitLayer::earth);
    // The comparison includes the order: targets are kept in the order they were read, and a later
    // source adds to the list instead of replacing it.
    EXPECT_EQ(u->getAllowTargets(), (std::vector<UnitLayer>{UnitLayer::sky, UnitLayer::earth, UnitLayer::sea}));

    pugi::xml_document doc;
    pugi::xml_node over = doc.append_child("unit");
    over.append_attribute("allowtargets") = "any";
    over.append_attribute("unittype") = "dragon";
    // The dotted key reaches the parameter of the move state itself, so the value holds. The plain
    // key in the first test is overwritten when the machine's parameters are read after it.
    over.append_attribute("fsm.state_move.alwaysmove") = "yes";
    u->load(over);
    EXPECT_TRUE(u->getAlwaysMove());
    // The three targets from the file plus the one from this second load make four. Loading onto a
    // living unit does not empty the list first.
    EXPECT_EQ(u->getAllowTargets().size(), 4u);
    EXPECT_EQ(u->getAllowTargets().back(), UnitLayer::any);
    EXPECT_EQ(u->getType(), UnitType::other) << "an unknown type text reads as other";
}

TEST_F(UnitDefinitionTest, MissingFileGivesDefaults) {
    auto u = unit("no_such_unit.xml");
    // Creation does not fail for a missing file: the caller gets a usable sleeping unit with
    // health 1 and both indicators. A non-null result is therefore no proof that the definition
    // was found.
    ASSERT_TRUE(u);
    EXPECT_EQ(u->getType(), UnitType::other);
    EXPECT_FLOAT_EQ(u->getCurrentHealth(), 1);
    EXPECT_EQ(u->getUnitLayer(), UnitLayer::earth);
    EXPECT_TRUE(u->getAllowTargets().empty());
    EXPECT_EQ(u->currentStateName(), MachineUnit::kSleep);
    ASSERT_TRUE(u->getHealthIndicator());
    EXPECT_FALSE(u->getHealthIndicator()->isVisible());
    EXPECT_EQ(u->getTimerIndicator()->getName(), "timer_indicator");
}

TEST_F(UnitDefinitionTest, PushEventKeyAndCallbackQueueMachineEvents) {
    auto u = unit("tower_volley.xml");
    pugi::xml_document doc;
    doc.append_child("unit").append_attribute("fsm.push_event") = "seetarget";
    u->load(doc.document_element());
    // sleep -> cocking, restarted by load; cocking of 0 ends in the next frame.
    EXPECT_EQ(u->currentStateName(), MachineUnit::kCocking);

    auto callback = u->get_callback_by_description("push_event:die");
    ASSERT_TRUE(callback);
    // Going back to sleep gives the callback a known starting state, so that reaching death below
    // can only come from the pushed event.
    u->start(MachineUnit::kSleep);
    callback(nullptr);
    // There is no update() between the callback and this check: the pushed event has to change the
    // state within the call.
    EXPECT_EQ(u->currentStateName(), MachineUnit::kDeath);
    // The event name after the colon is required. Without it no callback is made, so callers must
    // test the result before calling it.
    EXPECT_FALSE(u->get_callback_by_description("push_event"));
    EXPECT_TRUE(u->get_callback_by_description("runevent:x")) << "other texts go to the node extension";
}

TEST_F(UnitDefinitionTest, BadBulletParametersDoNotBreakLoading) {
    auto u = unit("tower_volley.xml");
    // The key is still accepted as a unit key although the shot number is huge. The number is an
    // index that decides how long a list grows, so it cannot be taken at face value.
    EXPECT_TRUE(u->setProperty("bullet_params99999999", "0,0,0x0"));
    EXPECT_TRUE(u->setProperty("bullet_params1", "|,|90"));
    EXPECT_FALSE(u->setProperty("bullet_paramsX", "0,0,0x0")) << "not a shot number: not a unit key";
    ASSERT_EQ(u->getBulletParams().count(90.f), 1u);
    // Shot 1 is the second entry, so the list for angle 90 holds two, the first of them filled in
    // by default.
    EXPECT_EQ(u->getBulletParams().at(90.f).size(), 2u);
}

}  // namespace
