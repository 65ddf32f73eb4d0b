// The wave generator: reading waves in their three forms, announcing,
// starting and finishing them, and the release timing of creeps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../data/ScratchDir.h"
#include "battle/WaveGenerator.h"
#include "engine/FileUtils.h"
#include "framework/ValueConvert.h"

namespace {

struct Release {
    std::string name;
    float time;
    RouteSubType subType;
    unsigned route;
    unsigned cost;
    float rate;
    eng::Color3B color;
};

// Keeps the generator's reports; calls a wave at once when told to.
class RecordingBoard : public WaveBoard {
public:
    void onPredelayWave(const WaveInfo& wave, float delay) override {
        reports.push_back("predelay " + toStr(wave.index) + " " + toStr(delay));
        WaveGenerator::shared().pause();
        if (autoCall) WaveGenerator::shared().resume();
    }
    void onStartWave(const WaveInfo& wave) override { reports.push_back("start " + toStr(wave.index)); }
    void onFinishWave() override { reports.push_back("finish"); }
    void onFinishWaves() override { reports.push_back("all"); }
    void createCreep(const std::string& name, RouteSubType subType, unsigned route, unsigned cost, float rate,
                     const eng::Color3B& color) override {
        releases.push_back({name, clock, subType, route, cost, rate, color});
    }

    bool autoCall = true;
    float clock = 0;
    std::vector<std::string> reports;
    std::vector<Release> releases;
};

class WaveGeneratorTest : public ::testing::Test {
protected:
    void SetUp() override {
        WaveGenerator::destroy();
        gen().setBoard(&board);
        auto& files = eng::FileUtils::getInstance();
        oldRoot_ = files.getDataRoot();
        files.setDataRoot(std::string(PALISADE_FIXTURES) + "/battle/board");
    }
    void TearDown() override {
        WaveGenerator::destroy();
        eng::FileUtils::getInstance().setDataRoot(oldRoot_);
    }
    static WaveGenerator& gen() { return WaveGenerator::shared(); }

    void load(const char* xml) {
        ASSERT_TRUE(doc.load_string(xml));
        gen().load(doc.document_element());
        gen().start();
    }
    // Runs frames of dt until `seconds` of battle time have passed.
    void run(float seconds, float dt) {
        for (float t = 0; t < seconds - 1e-6f; t += dt) {
            board.clock += dt;
            gen().update(dt);
        }
    }
    std::vector<float> times() const {
        std::vector<float> out;
        for (const Release& r : board.releases) out.push_back(r.time);
        return out;
    }

    pugi::xml_document doc;
    RecordingBoard board;
    ScratchDir scratch;

private:
    std::string oldRoot_;
};

TEST_F(WaveGeneratorTest, CountWaveReleasesAtTheWaveDelays) {
    load(R"(<waves><wave name="orc" count="5" delay="2" healthrate="1.5" score="7.9" routeindex="1"
                 routesubtype="left" color="ff0000"/></waves>)");
    gen().setRate(0.8f);
    run(20, 0.25f);
    // Frame 1 announces, frame 2 (0.5 s) starts, the next frame releases the
    // first creep and the others follow 2, 4, 6 and 8 s after the start.
    EXPECT_EQ(times(), (std::vector<float>{0.75f, 2.5f, 4.5f, 6.5f, 8.5f}));
    const Release& r = board.releases.front();
    EXPECT_EQ(r.name, "orc");
    EXPECT_EQ(r.subType, RouteSubType::left);
    EXPECT_EQ(r.route, 1u);
    EXPECT_EQ(r.cost, 7u);
    EXPECT_FLOAT_EQ(r.rate, 1.2f);  // 1.5 x 0.8: creeps get 1.2 times their health
    EXPECT_EQ(r.color, (eng::Color3B{255, 0, 0}));
}

TEST_F(WaveGeneratorTest, OvershootIsCarriedAndNeverTwoCreepsInOneFrame) {
    load(R"(<waves><wave name="a" count="4" delay="0.3" healthrate="1"/></waves>)");
    run(0.5f * 2, 0.5f);  // announce, start
    ASSERT_TRUE(board.releases.empty());
    run(0.5f, 0.5f);
    ASSERT_EQ(board.releases.size(), 1u);
    // Timer 0 - 0.5 = -0.5, carried into the next delay: 0.3 - 0.5 = -0.2.
    EXPECT_NEAR(gen().waves().front().timer, -0.2f, 1e-6);
    run(0.5f, 0.5f);
    EXPECT_EQ(board.releases.size(), 2u);  // one per frame even though two are due
    EXPECT_NEAR(gen().waves().front().timer, -0.4f, 1e-6);
}

TEST_F(WaveGeneratorTest, ChildCreepsTakeTheWaveValuesForZeroAndEmpty) {
    load(R"(<waves><wave name="orc" delay="1.5" healthrate="2" score="5" routeindex="2" routesubtype="right">
                 <c/> <c name="wolf" delay="0.5" healthrate="3" score="9" routesubtype="main" routeindex="1"/>
               </wave></waves>)");
    const WaveInfo& w = gen().waves().front();
    ASSERT_EQ(w.size(), 2u);
    EXPECT_EQ(w.creeps[0], "orc");
    EXPECT_FLOAT_EQ(w.delays[0], 1.5f);  // a child with delay 0 waits the wave's delay
    EXPECT_FLOAT_EQ(w.healthRates[0], 2);
    EXPECT_EQ(w.scores[0], 5);
    EXPECT_EQ(w.subTypes[0], RouteSubType::right);
    EXPECT_EQ(w.routeIndices[0], 2);
    EXPECT_EQ(w.creeps[1], "wolf");
    EXPECT_FLOAT_EQ(w.delays[1], 0.5f);
    EXPECT_EQ(w.subTypes[1], RouteSubType::main);
    EXPECT_EQ(w.routeIndices[1], 1);
}

TEST_F(WaveGeneratorTest, DevWavesAreSkippedAndWavesStartAtTheFirstWaveElement) {
    load(R"(<waves defaultdelayonewave="10">
               <note/>
               <wave name="a" count="1" healthrate="1"/>
               <wave name="b" count="1" dev="yes" healthrate="1"/>
               <other name="c" count="1" healthrate="1"/>
             </waves>)");
    ASSERT_EQ(gen().waves().size(), 2u);
    EXPECT_EQ(gen().waves().back().creeps.front(), "c");
    EXPECT_EQ(gen().waves().back().index, 1);
    run(5, 0.5f);
    EXPECT_EQ(board.reports, (std::vector<std::string>{"predelay 0 0", "start 0", "finish", "predelay 1 10", "start 1",
                                                       "finish", "all"}));
    EXPECT_EQ(gen().getWaveIndex(), 2u);
    EXPECT_EQ(gen().getWavesCount(), 2u);
}

TEST_F(WaveGeneratorTest, AnnouncedWaveWaitsUntilResumed) {
    board.autoCall = false;
    load(R"(<waves><wave name="a" count="1" healthrate="1"/></waves>)");
    run(3, 0.5f);
    EXPECT_EQ(board.reports, (std::vector<std::string>{"predelay 0 0"}));
    EXPECT_TRUE(gen().isAnnounced());
    gen().resume();
    run(1, 0.5f);
    EXPECT_EQ(board.releases.size(), 1u);
}

TEST_F(WaveGeneratorTest, TemplateRepetitionsAreSeparatedByTheWaveDelay) {
    // ini/waves/pair.xml: two creeps, "a" at 0 and "b" 1 s later, sub type left.
    load(R"(<waves><wave template="ini/waves/pair.xml" count="3" delay="4" healthrate="2" routeindex="1"
                 routesubtype="right" color="00ff00"/></waves>)");
    const WaveInfo& w = gen().waves().front();
    ASSERT_EQ(w.size(), 6u);
    EXPECT_EQ(std::vector<float>(w.delays.begin(), w.delays.end()), (std::vector<float>{0, 1, 4, 1, 4, 1}));
    EXPECT_EQ(w.creeps[1], "b");
    EXPECT_EQ(w.subTypes[0], RouteSubType::left);  // from the template, not the wave
    EXPECT_EQ(w.routeIndices[3], 1);
    EXPECT_FLOAT_EQ(w.healthRates[0], 2);           // the wave's rate wins over the template's
    EXPECT_EQ(w.scores[0], 3);                      // the template's score when the wave has none
    EXPECT_EQ(w.color, eng::Color3B::white());
}

TEST_F(WaveGeneratorTest, MissingTemplateGivesAnEmptyWaveThatStillFinishes) {
    load(R"(<waves><wave template="ini/waves/none.xml" healthrate="1"/></waves>)");
    EXPECT_TRUE(gen().waves().front().empty());
    run(2, 0.5f);
    EXPECT_EQ(board.reports, (std::vector<std::string>{"predelay 0 0", "start 0", "finish", "all"}));
}

TEST_F(WaveGeneratorTest, NoWavesAnnounceNothing) {
    load(R"(<waves><group name="a" count="1"/></waves>)");
    run(2, 0.5f);
    EXPECT_TRUE(board.reports.empty());
}

TEST_F(WaveGeneratorTest, StandAloneDispatchCarriesTheOvershoot) {
    pugi::xml_document d;
    d.load_string(R"(<wave name="x" count="3" delay="1" healthrate="1"/>)");
    WaveInfo info;
    gen().loadWave(info, d.document_element());
    info.timer = info.currentDelay = info.delays.front();
    board.clock = 0;
    for (int i = 0; i < 8; ++i) {
        board.clock += 0.4f;
        gen().dispatch(info, 0.4f);
    }
    EXPECT_EQ(board.releases.size(), 3u);
    // 0.4 s of overshoot is carried: the second creep comes at 1.2 (0.4 + 1
    // rounded up to a frame), the third at 2.0, not 2.4.
    EXPECT_NEAR(board.releases[1].time, 1.2f, 1e-5);
    EXPECT_NEAR(board.releases[2].time, 2.0f, 1e-5);
}

TEST_F(WaveGeneratorTest, ClearDropsWavesAndRate) {
    load(R"(<waves><wave name="a" count="1" healthrate="1"/></waves>)");
    gen().setRate(3);
    std::vector<std::pair<int, int>> heard;
    gen().observers().add(1, [&](int a, int b) { heard.emplace_back(a, b); });
    gen().clear();
    EXPECT_TRUE(gen().waves().empty());
    EXPECT_FLOAT_EQ(gen().getRate(), 1.0f);
    EXPECT_EQ(heard, (std::vector<std::pair<int, int>>{{0, 0}}));
}

}  // namespace
