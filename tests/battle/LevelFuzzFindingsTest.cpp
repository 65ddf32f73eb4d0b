// Level files the level fuzzer found that once broke the battle. Each file
// under fixtures/fuzz named level-* is replayed as the fuzz target feeds
// it: as map0.xml over the built data tree, in the fuzzer's quick run, and
// once more played by the greedy bot, which builds and upgrades more.
#include <gtest/gtest.h>

#include "support/ScratchDir.h"
#include "support/SimDataRoot.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>

#include "battle/LevelNumber.h"
#include "battle/sim/BattleSim.h"
#include "battle/sim/GreedyBot.h"
#include "battle/sim/QuickPlayer.h"
#include "engine/FileUtils.h"

namespace {

class LevelFuzzFindings : public ::testing::Test {
protected:
    void SetUp() override {
        data_.enter(PALISADE_BUILD_DATA);
        oldOverlay_ = eng::FileUtils::getInstance().getOverlayRoot();
    }
    void TearDown() override {
        eng::FileUtils::getInstance().setOverlayRoot(oldOverlay_);
        data_.leave();
    }
    // The fuzz input becomes level 0.
    void useLevel(const std::string& name) {
        std::ifstream in(std::string(PALISADE_FIXTURES) + "/fuzz/" + name, std::ios::binary);
        ASSERT_TRUE(in) << name;
        overlay_.put("ini/maps/map0.xml", std::string(std::istreambuf_iterator<char>(in), {}));
        eng::FileUtils::getInstance().setOverlayRoot(overlay_.dir());
    }

private:
    SimDataRoot data_;
    ScratchDir overlay_;
    std::string oldOverlay_;
};

bool sane(float v) { return std::isfinite(v) && std::fabs(v) <= kLevelNumberLimit; }

// y = "1e39" is beyond a float: the point went to infinity, the simulator's
// map grew to hold it, and the target index turned the map's size into an
// int. Numbers that are not finite now read as 0.
TEST_F(LevelFuzzFindings, RouteCoordinatesBeyondAFloatReadAsZero) {
    useLevel("level-route-coordinate-huge.xml");
    {
        QuickPlayer quick;
        BattleSim sim(quickRun(0));
        sim.run(quick);
    }
    GreedyBot bot;
    SimOptions options = quickRun(0);
    options.dt = 1.f / 30;
    BattleSim sim(options);
    sim.run(bot);
    const auto& routes = sim.board().getCreepsRoutes();
    ASSERT_EQ(routes.size(), 1u);
    ASSERT_EQ(routes[0].main.size(), 4u);
    for (const RoutePoint& p : routes[0].main) EXPECT_TRUE(sane(p.position.x) && sane(p.position.y));
    EXPECT_EQ(routes[0].main[1].position, eng::Vec2(420, 0));
    EXPECT_EQ(routes[0].main[3].position, eng::Vec2(0, 540));
    const eng::Size area = sim.screen().getGameArea();
    EXPECT_TRUE(sane(area.width) && sane(area.height));
    for (const auto& place : sim.screen().places()) {
        EXPECT_TRUE(sane(place->getDefinition().position.x) && sane(place->getDefinition().position.y));
        EXPECT_TRUE(sane(place->getDefinition().rateRadius));
    }
}

}  // namespace
