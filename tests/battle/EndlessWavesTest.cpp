// The endless rule: what wave n holds (count, health, delays, the mixture,
// routes and the boss), that it is the same every time, and the generator
// sending such waves without end while keeping one wave waiting.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "battle/EndlessWaves.h"
#include "battle/WaveGenerator.h"
#include "engine/Log.h"
#include "framework/ValueConvert.h"

namespace {

// Wave n: 4 + n / 2 creeps; runners and, from wave 3, bats on route 2 at
// half the runners' weight; a boss every third wave.
const char* const kRule = R"(
<endless count="4.5" countgrowth="0.5" healthrate="1" healthgrowth="0.25" delay="1" delaystep="0.1"
         mindelay="0.5" score="5">
  <creep name="runner" weight="2" routes="0,1"/>
  <creep name="bat" weight="1" from="3" routes="2" score="7"/>
  <boss name="warlord" every="3" healthrate="4" score="100"/>
</endless>)";

EndlessWaves rule(const char* xml) {
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_string(xml));
    EndlessWaves waves;
    waves.load(doc.document_element());
    return waves;
}

std::vector<WaveCreep> creeps(const WaveInfo& info) {
    std::vector<WaveCreep> out;
    for (uint64_t i = 0; i < info.size(); ++i) out.push_back(info.at(i));
    return out;
}

std::string names(const WaveInfo& info) {
    std::string out;
    for (const WaveCreep& c : creeps(info)) out += c.name.substr(0, 1);
    return out;
}

}  // namespace

TEST(EndlessWaves, WaveNGrowsByTheRule) {
    const EndlessWaves waves = rule(kRule);
    struct Case {
        int number, count;
        float health, delay;
    };
    // Counts round down; the delay stops at its floor.
    for (const Case& c : {Case{1, 4, 1.f, 1.f}, Case{2, 5, 1.25f, 0.9f}, Case{5, 6, 2.f, 0.6f}, Case{9, 8, 3.f, 0.5f},
                          Case{40, 24, 10.75f, 0.5f}}) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(waves.countOf(c.number), c.count);
        EXPECT_FLOAT_EQ(waves.healthRateOf(c.number), c.health);
        EXPECT_FLOAT_EQ(waves.delayOf(c.number), c.delay);
    }
    const WaveInfo first = waves.wave(1);
    EXPECT_EQ(first.index, 0);
    EXPECT_EQ(names(first), "rrrr");
    const std::vector<WaveCreep> list = creeps(first);
    EXPECT_FLOAT_EQ(list[0].delay, 0);
    EXPECT_FLOAT_EQ(list[1].delay, 1);
    EXPECT_EQ(list[0].score, 5);
    EXPECT_FLOAT_EQ(list[3].healthRate, 1);
    // The runners take their two routes in turn.
    EXPECT_EQ(list[0].routeIndex, 0);
    EXPECT_EQ(list[1].routeIndex, 1);
    EXPECT_EQ(list[2].routeIndex, 0);
}

TEST(EndlessWaves, CreepsJoinByTheirFirstWaveAndShareByWeight) {
    const EndlessWaves waves = rule(kRule);
    EXPECT_EQ(names(waves.wave(2)), "rrrrr");
    // Wave 4: six creeps, two runners to a bat, spread through the wave.
    EXPECT_EQ(names(waves.wave(4)), "rbrrbr");
    for (const WaveCreep& c : creeps(waves.wave(4)))
        if (c.name == "bat") {
            EXPECT_EQ(c.routeIndex, 2);
            EXPECT_EQ(c.score, 7);
        }
}

TEST(EndlessWaves, EveryThirdWaveEndsWithTheBoss) {
    const EndlessWaves waves = rule(kRule);
    for (int n : {3, 6, 9}) {
        const std::vector<WaveCreep> list = creeps(waves.wave(n));
        ASSERT_EQ(int(list.size()), waves.countOf(n) + 1) << n;
        EXPECT_EQ(list.back().name, "warlord");
        EXPECT_FLOAT_EQ(list.back().healthRate, 4 * waves.healthRateOf(n));
        EXPECT_FLOAT_EQ(list.back().delay, 2 * waves.delayOf(n));
        EXPECT_EQ(list.back().score, 100);
    }
    EXPECT_EQ(names(waves.wave(5)).find('w'), std::string::npos);
}

TEST(EndlessWaves, TheSameWaveEveryTime) {
    const EndlessWaves a = rule(kRule), b = rule(kRule);
    for (int n = 1; n <= 30; ++n) {
        const std::vector<WaveCreep> x = creeps(a.wave(n)), y = creeps(b.wave(n));
        ASSERT_EQ(x.size(), y.size());
        for (size_t i = 0; i < x.size(); ++i) {
            EXPECT_EQ(x[i].name, y[i].name);
            EXPECT_EQ(x[i].routeIndex, y[i].routeIndex);
            EXPECT_FLOAT_EQ(x[i].healthRate, y[i].healthRate);
        }
    }
}

TEST(EndlessWaves, BadRulesFallBackToDefaults) {
    std::vector<std::string> log;
    auto old = eng::setLogSink([&](std::string_view line) { log.emplace_back(line); });
    // No creep: no wave, said once in the log.
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(R"(<endless count="3"><creep weight="2"/><creep name="x" weight="0"/></endless>)"));
    EndlessWaves none;
    EXPECT_FALSE(none.load(doc.document_element()));
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(none.wave(1).size(), 0u);
    EXPECT_EQ(log.size(), 1u);
    // A huge or negative count and a shrinking health stay usable.
    const EndlessWaves odd = rule(R"(<endless count="-5" countgrowth="1e30" healthrate="1" healthgrowth="-1">
        <creep name="runner" routes="x,,3"/></endless>)");
    EXPECT_EQ(odd.countOf(1), 1);
    EXPECT_EQ(odd.countOf(3), WaveGenerator::kMaxWaveCount);
    EXPECT_EQ(creeps(odd.wave(1)).front().routeIndex, 0);
    eng::setLogSink(old);
}

namespace {

// Calls every wave as soon as it is announced and counts what it hears.
class CallingBoard : public WaveBoard {
public:
    void onPredelayWave(const WaveInfo& wave, float) override {
        ++announced;
        waiting = WaveGenerator::shared().waves().size();
        lastIndex = wave.index;
        WaveGenerator::shared().resume();
    }
    void onStartWave(const WaveInfo&) override {}
    void onFinishWave() override { ++finished; }
    void onFinishWaves() override { ++ends; }
    void createCreep(const std::string& name, RouteSubType, unsigned, unsigned, float rate, const eng::Color3B&) override {
        ++sent[name];
        lastRate = rate;
    }
    int announced = 0, finished = 0, ends = 0, lastIndex = -1;
    size_t waiting = 0;
    float lastRate = 0;
    std::map<std::string, int> sent;
};

}  // namespace

TEST(EndlessWaves, TheGeneratorNeverRunsOut) {
    WaveGenerator::destroy();
    CallingBoard board;
    WaveGenerator& gen = WaveGenerator::shared();
    gen.setBoard(&board);
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string((std::string("<waves defaultdelayonewave=\"3\">") + kRule + "</waves>").c_str()));
    gen.load(doc.document_element());
    gen.setRate(0.5f);
    int heardTotal = -1;
    gen.observers().add(1, [&](int, int total) { heardTotal = total; });
    gen.start();
    EXPECT_TRUE(gen.isEndless());
    for (int frame = 0; frame < 20000; ++frame) gen.update(0.1f);
    EXPECT_GT(board.finished, 50);
    EXPECT_EQ(board.ends, 0);
    EXPECT_EQ(gen.getWavesCount(), 0u);
    EXPECT_EQ(heardTotal, 0);
    EXPECT_EQ(gen.getWaveIndex(), uint64_t(board.announced));
    EXPECT_EQ(board.lastIndex, board.announced - 1);
    // The wave announced next is alone in the list: the one before it is out.
    EXPECT_EQ(board.waiting, 1u);
    EXPECT_EQ(board.sent["warlord"], board.finished / 3);
    EXPECT_GT(board.sent["bat"], 0);
    gen.clear();
    EXPECT_FALSE(gen.isEndless());
    WaveGenerator::destroy();
}
