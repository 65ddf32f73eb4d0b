// Skills: the timed event runner and the medic.
#include "UnitTestSupport.h"

#include "battle/MachineUnit.h"

namespace {

// Skills have no calls of their own in these tests: they advance with the owner's update(), so
// each test steps frames of 0.25 s, which add up exactly in floating point, and checks when
// something happened. The event runner shows in the log of RecordEvent, the medic in the health of
// units on the board and in the effects it asks for.
class UnitSkillTest : public UnitTest {};

TEST_F(UnitSkillTest, EventRunnerRunsEveryPeriodUpToItsCount) {
    Factory::shared().book<RecordEvent>("record");
    auto shaman = unit("creep_with_skills.xml");
    ASSERT_EQ(shaman->getSkills().size(), 2u);
    std::vector<int> runsAt;
    for (int frame = 1; frame <= 60; ++frame) {
        const int before = countOf("tick");
        shaman->update(0.25f);
        if (countOf("tick") != before) runsAt.push_back(frame);
    }
    // The period clock must exceed 2 s: frames of 0.25 s run at 2.25, 4.25, 6.25 s.
    EXPECT_EQ(runsAt, (std::vector<int>{9, 17, 25}));
    EXPECT_EQ(shaman->currentStateName(), MachineUnit::kMove) << "stopped and walking on in the same frame";
}

TEST_F(UnitSkillTest, MedicHealsListedFriendsBelowTheirMaximum) {
    auto shaman = unit("creep_with_skills.xml");
    auto friendUnit = unit("creep_walker.xml");  // named "walker"
    auto full = unit("creep_walker.xml");
    auto stranger = unit("tower_volley.xml");
    friendUnit->setCurrentHealth(50);
    full->setCurrentHealth(100);
    stranger->setCurrentHealth(50);
    board.units = {friendUnit, full, stranger};
    recordEvents(shaman.get(), {"on_healing"});
    for (int frame = 0; frame < 12; ++frame) shaman->update(0.25f);  // 3 s: not yet over
    EXPECT_FLOAT_EQ(friendUnit->getCurrentHealth(), 50);
    shaman->update(0.25f);
    EXPECT_FLOAT_EQ(friendUnit->getCurrentHealth(), 70);
    EXPECT_FLOAT_EQ(full->getCurrentHealth(), 100);
    EXPECT_FLOAT_EQ(stranger->getCurrentHealth(), 50) << "not a listed name";
    EXPECT_EQ(countOf("on_healing"), 1);
    EXPECT_EQ(board.effects, std::vector<std::string>{"type:heal"});
    for (int frame = 0; frame < 3; ++frame) shaman->update(0.25f);
    EXPECT_FLOAT_EQ(friendUnit->getCurrentHealth(), 70) << "one heal per period";
}

TEST_F(UnitSkillTest, ADyingOwnersSkillsRestAndLeaveItsDeathAlone) {
    auto shaman = unit("creep_with_skills.xml");
    auto friendUnit = unit("creep_walker.xml");
    friendUnit->setCurrentHealth(50);
    board.units = {friendUnit};
    shaman->setCurrentHealth(0);
    shaman->on_die();
    // Ten seconds is longer than both skills' periods, so a skill still running would have shown
    // itself by now.
    for (int frame = 0; frame < 40; ++frame) shaman->update(0.25f);
    EXPECT_EQ(countOf("tick"), 0);
    EXPECT_FLOAT_EQ(friendUnit->getCurrentHealth(), 50);
    EXPECT_TRUE(board.effects.empty());
}

}  // namespace
