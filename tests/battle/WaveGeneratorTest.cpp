// The wave generator: reading waves in their three forms, announcing,
// starting and finishing them, and the release timing of creeps.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "support/ScratchDir.h"
#include "battle/BattleLog.h"
#include "battle/LevelNumber.h"
#include "battle/WaveGenerator.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "framework/ValueConvert.h"

namespace {

// One createCreep call as the generator made it, with the battle time of the frame it came in.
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
    // Pauses the generator as soon as a wave is announced. With autoCall it resumes at once, so
    // the wave starts without its delay being waited for; otherwise the wave stays announced until
    // the test calls resume.
    void onPredelayWave(const WaveInfo& wave, float delay) override {
        reports.push_back("predelay " + toStr(wave.index) + " " + toStr(delay));
        WaveGenerator::shared().pause();
        if (autoCall) WaveGenerator::shared().resume();
    }
    void onStartWave(const WaveInfo& wave) override { reports.push_back("start " + toStr(wave.index)); }
    void onFinishWave() override { reports.push_back("finish"); }
    void onFinishWaves() override { reports.push_back("all"); }
    // The generator passes no time, so the release is stamped with the clock that the test moves
    // on.
    void createCreep(const std::string& name, RouteSubType subType, unsigned route, unsigned cost, float rate,
                     const eng::Color3B& color) override {
        releases.push_back({name, clock, subType, route, cost, rate, color});
    }

    bool autoCall = true;
    // Battle time in seconds, advanced by the test before each update; the generator doesn't know
    // it.
    float clock = 0;
    std::vector<std::string> reports;
    std::vector<Release> releases;
};

class WaveGeneratorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The generator is shared by the whole process, so waves, rate and pause state of an
        // earlier test are dropped here.
        WaveGenerator::destroy();
        gen().setBoard(&board);
        auto& files = eng::FileUtils::getInstance();
        oldRoot_ = files.getDataRoot();
        files.setDataRoot(std::string(PALISADE_FIXTURES) + "/battle/board");
    }
    void TearDown() override {
        // The generator holds a pointer to this fixture's board, so it must go before the fixture
        // does.
        WaveGenerator::destroy();
        eng::FileUtils::getInstance().setDataRoot(oldRoot_);
    }
    static WaveGenerator& gen() { return WaveGenerator::shared(); }

    // Loads and starts the waves, but runs no frame: nothing is announced until run is called. The
    // document is a member, so it lives as long as the test.
    void load(const char* xml) {
        ASSERT_TRUE(doc.load_string(xml));
        gen().load(doc.document_element());
        gen().start();
    }
    // Runs frames of dt until `seconds` of battle time have passed.
    void run(float seconds, float dt) {
        // The small margin stops rounding from adding a frame: when the sum of steps ends just
        // below `seconds`, the loop would otherwise go round once more.
        for (float t = 0; t < seconds - 1e-6f; t += dt) {
            // The clock moves before the update, so a release carries the time at the end of its
            // frame.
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
    // The rate is set after loading and still counts, so it is applied when a creep is sent and
    // not when the wave is read.
    gen().setRate(0.8f);
    // At 0.75 s the timer goes from 0 to -0.25 and the first creep leaves. Adding the delay of 2
    // gives 1.75, which is 7 frames, so the second leaves at 2.5 s and not at 2.75.
    run(20, 0.25f);
    // Frame 1 announces, frame 2 (0.5 s) starts, the next frame releases the
    // first creep and the others follow 2, 4, 6 and 8 s after the start.
    EXPECT_EQ(times(), (std::vector<float>{0.75f, 2.5f, 4.5f, 6.5f, 8.5f}));
    const Release& r = board.releases.front();
    EXPECT_EQ(r.name, "orc");
    EXPECT_EQ(r.subType, RouteSubType::left);
    EXPECT_EQ(r.route, 1u);
    // The score of 7.9 is read as a whole number, so the fraction is cut and not rounded up.
    EXPECT_EQ(r.cost, 7u);
    EXPECT_FLOAT_EQ(r.rate, 1.2f);  // 1.5 x 0.8: creeps get 1.2 times their health
    EXPECT_EQ(r.color, (eng::Color3B{255, 0, 0}));
}

TEST_F(WaveGeneratorTest, OvershootIsCarriedAndNeverTwoCreepsInOneFrame) {
    // The delay of 0.3 s is shorter than the frame of 0.5 s, so the wave falls further behind with
    // each creep.
    load(R"(<waves><wave name="a" count="4" delay="0.3" healthrate="1"/></waves>)");
    run(0.5f * 2, 0.5f);  // announce, start
    ASSERT_TRUE(board.releases.empty());
    run(0.5f, 0.5f);
    ASSERT_EQ(board.releases.size(), 1u);
    // Timer 0 - 0.5 = -0.5, carried into the next delay: 0.3 - 0.5 = -0.2.
    EXPECT_NEAR(gen().waves().front().timer, -0.2f, 1e-6);
    run(0.5f, 0.5f);
    EXPECT_EQ(board.releases.size(), 2u);  // one per frame even though two are due
    // -0.2 - 0.5 = -0.7, then the next delay brings it to -0.4. The debt grows and is not dropped,
    // so the wave catches up once frames get shorter.
    EXPECT_NEAR(gen().waves().front().timer, -0.4f, 1e-6);
}

TEST_F(WaveGeneratorTest, ChildCreepsTakeTheWaveValuesForZeroAndEmpty) {
    // The first child sets nothing and must take everything from the wave, its name included. The
    // second sets every value itself, so none of the wave's may leak into it.
    load(R"(<waves><wave name="orc" delay="1.5" healthrate="2" score="5" routeindex="2" routesubtype="right">
                 <c/> <c name="wolf" delay="0.5" healthrate="3" score="9" routesubtype="main" routeindex="1"/>
               </wave></waves>)");
    const WaveInfo& w = gen().waves().front();
    ASSERT_EQ(w.size(), 2u);
    EXPECT_EQ(w.at(0).name, "orc");
    EXPECT_FLOAT_EQ(w.at(0).delay, 1.5f);  // a child with delay 0 waits the wave's delay
    EXPECT_FLOAT_EQ(w.at(0).healthRate, 2);
    EXPECT_EQ(w.at(0).score, 5);
    EXPECT_EQ(w.at(0).subType, RouteSubType::right);
    EXPECT_EQ(w.at(0).routeIndex, 2);
    EXPECT_EQ(w.at(1).name, "wolf");
    EXPECT_FLOAT_EQ(w.at(1).delay, 0.5f);
    EXPECT_EQ(w.at(1).subType, RouteSubType::main);
    EXPECT_EQ(w.at(1).routeIndex, 1);
}

TEST_F(WaveGeneratorTest, DevWavesAreSkippedAndWavesStartAtTheFirstWaveElement) {
    // The note comes before the first wave element and is passed over, and the dev wave is left
    // out. The element named other counts, because after the first wave the tag no longer matters.
    load(R"(<waves defaultdelayonewave="10">
               <note/>
               <wave name="a" count="1" healthrate="1"/>
               <wave name="b" count="1" dev="yes" healthrate="1"/>
               <other name="c" count="1" healthrate="1"/>
             </waves>)");
    ASSERT_EQ(gen().waves().size(), 2u);
    EXPECT_EQ(gen().waves().back().front().name, "c");
    // The index counts the waves that were kept, so the skipped dev wave leaves no gap.
    EXPECT_EQ(gen().waves().back().index, 1);
    // The first wave is announced with a delay of 0, the second with the default of 10. Five
    // seconds are enough all the same, because the board calls each wave at once.
    run(5, 0.5f);
    EXPECT_EQ(board.reports, (std::vector<std::string>{"predelay 0 0", "start 0", "finish", "predelay 1 10", "start 1",
                                                       "finish", "all"}));
    // When everything is sent the index stands one past the last wave, equal to the count.
    EXPECT_EQ(gen().getWaveIndex(), 2u);
    EXPECT_EQ(gen().getWavesCount(), 2u);
}

TEST_F(WaveGeneratorTest, AnnouncedWaveWaitsUntilResumed) {
    // Nobody resumes the generator now, so six frames must bring no more than the announcement.
    board.autoCall = false;
    load(R"(<waves><wave name="a" count="1" healthrate="1"/></waves>)");
    run(3, 0.5f);
    EXPECT_EQ(board.reports, (std::vector<std::string>{"predelay 0 0"}));
    EXPECT_TRUE(gen().isAnnounced());
    gen().resume();
    // Two frames are enough after the resume: one starts the wave and the next sends its creep.
    run(1, 0.5f);
    EXPECT_EQ(board.releases.size(), 1u);
}

TEST_F(WaveGeneratorTest, TemplateRepetitionsAreSeparatedByTheWaveDelay) {
    // ini/waves/pair.xml: two creeps, "a" at 0 and "b" 1 s later, sub type left.
    load(R"(<waves><wave template="ini/waves/pair.xml" count="3" delay="4" healthrate="2" routeindex="1"
                 routesubtype="right" color="00ff00"/></waves>)");
    const WaveInfo& w = gen().waves().front();
    // Three repetitions of two creeps. The count is the number of repetitions here, not of creeps.
    ASSERT_EQ(w.size(), 6u);
    std::vector<float> delays;
    for (uint64_t i = 0; i < w.size(); ++i) delays.push_back(w.at(i).delay);
    // Only the first creep of a repetition takes the wave's delay of 4, and the very first keeps
    // its 0. Each "b" keeps its own 1 s after "a".
    EXPECT_EQ(delays, (std::vector<float>{0, 1, 4, 1, 4, 1}));
    EXPECT_EQ(w.at(1).name, "b");
    EXPECT_EQ(w.at(0).subType, RouteSubType::left);  // from the template, not the wave
    // Creep 3 is the "b" of the second repetition; its route index comes from the wave, as the
    // template leaves that to it.
    EXPECT_EQ(w.at(3).routeIndex, 1);
    EXPECT_FLOAT_EQ(w.at(0).healthRate, 2);           // the wave's rate wins over the template's
    EXPECT_EQ(w.at(0).score, 3);                      // the template's score when the wave has none
    // A wave made from a template doesn't take the colour attribute, so 00ff00 has no effect.
    EXPECT_EQ(w.color, eng::Color3B::white());
}

// Two billion creeps a wave once ran the battle out of memory while the
// level loaded; now a wave sends at most kMaxWaveCount, and says so.
TEST_F(WaveGeneratorTest, HugeCountsAreBoundedWithALogLine) {
    std::vector<std::string> logged;
    // The category is opened down to debug level so that the line about the cut count reaches the
    // sink.
    eng::setLogLevel(kBattleLogCategory, eng::LogLevel::Debug);
    eng::LogSink old = eng::setLogSink([&](std::string_view line) { logged.emplace_back(line); });
    pugi::xml_document level;
    ASSERT_TRUE(level.load_file((std::string(PALISADE_FIXTURES) + "/battle/wave-count-huge.xml").c_str()));
    gen().load(level.document_element().child("waves"));
    // The usual sink is put back before the checks, as the one above writes to a list that is
    // local to this test.
    eng::setLogSink(old);
    eng::resetLogLevels();
    ASSERT_EQ(gen().waves().size(), 2u);
    const WaveInfo& count = gen().waves().front();
    const WaveInfo& templ = gen().waves().back();
    const uint64_t limit = WaveGenerator::kMaxWaveCount;
    EXPECT_EQ(count.size(), limit);
    EXPECT_EQ(templ.size(), 2 * limit);  // pair.xml: two creeps a repetition
    // The last creep is asked for as well, so the bound must hold for access by index and not only
    // for the size.
    EXPECT_FLOAT_EQ(count.at(limit - 1).delay, 0.5f);
    // An even index is an "a"; this one opens the last repetition and so waits the wave's delay.
    EXPECT_FLOAT_EQ(templ.at(2 * limit - 2).delay, 4);
    EXPECT_EQ(std::count(logged.begin(), logged.end(), "battle: wave count [2147483647] above the limit; the wave sends [1000]"), 2);
    // The first creep has no delay, so with a limit of 1000 the wave lasts 999 x 0.5 = 499.5 s.
    EXPECT_NEAR(count.duration(), 0.5 * (limit - 1), 1e-3);
}

TEST_F(WaveGeneratorTest, CreepScoresAreClampedWhereTheyAreRead) {
    pugi::xml_document level;
    ASSERT_TRUE(level.load_file((std::string(PALISADE_FIXTURES) + "/battle/wave-score-huge.xml").c_str()));
    // No frame is run in this test: the scores must be within bounds right after loading, before a
    // creep is sent.
    gen().load(level.document_element().child("waves"));
    ASSERT_EQ(gen().waves().size(), 2u);
    EXPECT_EQ(gen().waves()[0].at(1).score, kCreepScoreLimit);
    const WaveInfo& each = gen().waves()[1];
    ASSERT_EQ(each.size(), 3u);
    EXPECT_EQ(each.at(0).score, kCreepScoreLimit);
    EXPECT_EQ(each.at(1).score, 0);
    EXPECT_EQ(each.at(2).score, 7);  // the wave's score when the creep has none
}

// The creeps of every wave form, sent one by one, against a plain reading of
// the wave rules with one record per creep: same creeps, same order, same
// delays.
TEST_F(WaveGeneratorTest, CompactWavesSendWhatOneRecordPerCreepWould) {
    // One creep written out in full. Its floats are compared exactly, which works because delays
    // and rates are passed on as read and never summed.
    struct Plain {
        std::string name;
        float delay;
        int32_t score;
        RouteSubType subType;
        int32_t route;
        float rate;
        bool operator==(const Plain&) const = default;
    };
    // Copies the values out, so a creep can still be compared after it was popped from its wave.
    auto plain = [](const WaveCreep& c) { return Plain{c.name, c.delay, c.score, c.subType, c.routeIndex, c.healthRate}; };
    // pair.xml: "a" at 0 and "b" 1 s later, sub type left, health rate 5, score 3.
    const Plain a{"a", 0, 3, RouteSubType::left, 1, 5}, b{"b", 1, 3, RouteSubType::left, 1, 5};
    struct Case {
        const char* wave;
        std::vector<Plain> creeps;
    };
    // The forms treat the first delay differently. A count wave sends its first creep at 0 and the
    // rest 0.7 s apart; child creeps wait from the first one on (2, then 0.25); a template waits
    // the wave's delay only from its second repetition. A negative count gives no creeps, and a
    // wave without route values gets a random sub type and route 0.
    const Case cases[] = {
        {R"(<wave name="x" count="3" delay="0.7" healthrate="2" score="4" routeindex="1" routesubtype="main"/>)",
         {{"x", 0, 4, RouteSubType::main, 1, 2}, {"x", 0.7f, 4, RouteSubType::main, 1, 2}, {"x", 0.7f, 4, RouteSubType::main, 1, 2}}},
        {R"(<wave name="x" count="-2" delay="1" healthrate="1"/>)", {}},
        {R"(<wave name="x" delay="2" healthrate="1" score="1"><c/><c name="y" delay="0.25"/></wave>)",
         {{"x", 2, 1, RouteSubType::random, 0, 1}, {"y", 0.25f, 1, RouteSubType::random, 0, 1}}},
        {R"(<wave template="ini/waves/pair.xml" routeindex="1"/>)", {a, b}},
        {R"(<wave template="ini/waves/pair.xml" count="3" delay="2.5" routeindex="1"/>)",
         {a, b, {"a", 2.5f, 3, RouteSubType::left, 1, 5}, b, {"a", 2.5f, 3, RouteSubType::left, 1, 5}, b}},
    };
    for (const Case& c : cases) {
        pugi::xml_document d;
        ASSERT_TRUE(d.load_string(c.wave));
        WaveInfo info;
        gen().loadWave(info, d.document_element());
        EXPECT_EQ(info.size(), c.creeps.size()) << c.wave;
        // The creeps are read twice: by index while the wave is whole, then from the front while
        // it is used up. Both readings must match, since a compact wave works out each creep when
        // asked.
        std::vector<Plain> ahead, sent;
        for (uint64_t i = 0; i < info.size(); ++i) ahead.push_back(plain(info.at(i)));
        while (!info.empty()) {
            sent.push_back(plain(info.front()));
            info.pop();
        }
        EXPECT_TRUE(ahead == c.creeps) << c.wave;
        EXPECT_TRUE(sent == c.creeps) << c.wave;
    }
}

TEST_F(WaveGeneratorTest, MissingTemplateGivesAnEmptyWaveThatStillFinishes) {
    load(R"(<waves><wave template="ini/waves/none.xml" healthrate="1"/></waves>)");
    EXPECT_TRUE(gen().waves().front().empty());
    // With no creeps to send, the wave must still be started and finished, or the generator would
    // never report that all waves are done.
    run(2, 0.5f);
    EXPECT_EQ(board.reports, (std::vector<std::string>{"predelay 0 0", "start 0", "finish", "all"}));
}

TEST_F(WaveGeneratorTest, NoWavesAnnounceNothing) {
    // A group is no wave element, so the list of waves stays empty. In that case not even the
    // final "all" is reported.
    load(R"(<waves><group name="a" count="1"/></waves>)");
    run(2, 0.5f);
    EXPECT_TRUE(board.reports.empty());
}

TEST_F(WaveGeneratorTest, StandAloneDispatchCarriesTheOvershoot) {
    pugi::xml_document d;
    d.load_string(R"(<wave name="x" count="3" delay="1" healthrate="1"/>)");
    WaveInfo info;
    gen().loadWave(info, d.document_element());
    // Nothing starts this wave, so the test sets the timer itself. The first creep of a count wave
    // has delay 0 and is due in the first frame.
    info.timer = info.currentDelay = info.front().delay;
    board.clock = 0;
    // Eight frames of 0.4 s. The first takes the timer to -0.4, and the delay of 1 lifts it to
    // 0.6. It falls to 0.2 and then -0.2 at 1.2 s, rises to 0.8, and reaches 0 at 2.0 s.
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
    // A rate other than the default of 1, so that the check after clear can see it being reset.
    gen().setRate(3);
    std::vector<std::pair<int, int>> heard;
    // Listens from here on only, so the single pair of zeros must come from clear itself.
    gen().observers().add(1, [&](int a, int b) { heard.emplace_back(a, b); });
    gen().clear();
    EXPECT_TRUE(gen().waves().empty());
    EXPECT_FLOAT_EQ(gen().getRate(), 1.0f);
    EXPECT_EQ(heard, (std::vector<std::pair<int, int>>{{0, 0}}));
}

}  // namespace
