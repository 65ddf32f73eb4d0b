// Where the statistics go on the desktop: debug lines in the log, and the
// JSON-lines file of `palisade --stats`.
#include <fstream>

#include "MenusTestSupport.h"
#include "app/GameApp.h"
#include "framework/EventStatisticAccumulate.h"
#include "services/WallClock.h"
#include "services/JsonLinesStatistics.h"
#include "services/kxStatistic.h"

namespace {

// Reports one constant second, so the time field in the expected JSON can be written out as
// literal text.
class FixedClock : public WallClock {
public:
    bool now(int64_t& seconds) const override {
        seconds = 1766664000;
        return true;
    }
};

// A file that cannot be opened gives an empty vector, so a missing log shows up as a failed size
// check.
std::vector<std::string> lines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> result;
    for (std::string line; std::getline(in, line);) result.push_back(line);
    return result;
}

class StatisticsTest : public MenusTest {
protected:
    void SetUp() override {
        MenusTest::SetUp();
        WallClock::install(&clock_);
    }
    // The clock is installed by address and clock_ dies with the fixture, so it has to be
    // uninstalled here. The collector and log levels are global too and would leak into the next
    // test.
    void TearDown() override {
        kxStatistic::install(nullptr);
        eng::resetLogLevels();
        WallClock::install(nullptr);
        MenusTest::TearDown();
    }
    FixedClock clock_;
};

TEST_F(StatisticsTest, EventsBecomeOneJsonObjectALine) {
    ParamCollection params;
    params["item"] = "bonusitem_bomb";
    params["level"] = "2";
    EXPECT_EQ(JsonLinesStatistics::line(5, "shop_item_upgrade", params),
              R"({"time":5,"event":"shop_item_upgrade","params":{"item":"bonusitem_bomb","level":"2"}})");
    EXPECT_EQ(JsonLinesStatistics::line(0, "x", {}), R"({"time":0,"event":"x","params":{}})");
    // Quotes, backslashes, line breaks and other control bytes are escaped;
    // UTF-8 text passes as it is.
    EXPECT_EQ(JsonLinesStatistics::quote("a\"b\\c\nd\x01é"), R"("a\"b\\c\nd\u0001é")");
}

TEST_F(StatisticsTest, TheFileCollectsTheRunsEventsAndKeepsEarlierRuns) {
    const std::string path = scratch.file("stats.jsonl");
    // Each run writes two lines, the award and the closing event, so two runs on one path give 4.
    // A collector that truncated the file on opening would leave 2.
    for (int run = 0; run < 2; ++run) {
        kxStatistic::install(std::make_shared<JsonLinesStatistics>(path));
        ParamCollection params;
        params["name"] = "woodcutter";
        kxStatistic::accumulate("quest_award", params, true);
        kxStatistic::onApplicationDidClosed();
        kxStatistic::install(nullptr);
    }
    const auto written = lines(path);
    ASSERT_EQ(written.size(), 4u);
    EXPECT_EQ(written[0], R"({"time":1766664000,"event":"quest_award","params":{"name":"woodcutter"}})");
    EXPECT_EQ(written[1], R"({"time":1766664000,"event":"application_closed","params":{}})");
    EXPECT_EQ(written[2], written[0]);

    JsonLinesStatistics nowhere(scratch.file("missing/dir/stats.jsonl"));
    EXPECT_FALSE(nowhere.isOpen());
    nowhere.event("lost", {}, false);  // says so once, and goes on
}

TEST_F(StatisticsTest, LayoutEventsReachTheCollectorAndTheDebugLog) {
    GameApp app;
    app.registration();
    app.prepare();
    // Drops whatever registration and preparation logged, so the check for an empty log sees only
    // the event's output.
    log.clear();
    const std::string path = scratch.file("stats.jsonl");
    kxStatistic::install(std::make_shared<JsonLinesStatistics>(path));
    auto event = EventStatisticAccumulate::create();
    event->setParam("event", "level_started");
    event->setParam("params", "level:3");
    event->execute(nullptr);
    EXPECT_TRUE(log.empty());  // debug lines are off by default

    eng::setLogLevel(LogStatistics::kCategory, eng::LogLevel::Debug);
    // The file receives both executions but the log only this one: the log level governs the debug
    // line, not the collector.
    event->execute(nullptr);
    ASSERT_EQ(lines(path).size(), 2u);
    EXPECT_EQ(lines(path)[0], R"({"time":1766664000,"event":"level_started","params":{"level":"3"}})");
    EXPECT_EQ(log, (std::vector<std::string>{"statistic: level_started level:3"}));
}

}  // namespace
