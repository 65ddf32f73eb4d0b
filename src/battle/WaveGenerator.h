#pragma once
// WaveGenerator: sends a level's waves. It reads the wave list of the level
// file, announces each wave to the board and waits (paused) until the player
// calls it, then releases its creeps one by one at the delays of the file.
//
// The "waves" element of a level file:
//   <waves defaultdelayonewave="10">
//     <wave name="orc" count="5" delay="2" healthrate="1" score="10"
//           routeindex="0" routesubtype="random" color="ffffff"/>
//     <wave healthrate="1.2" score="8" delay="1.5">          one creep per child
//       <c name="orc"/> <c name="wolf" delay="0.5" routesubtype="left"/>
//     </wave>
//     <wave template="ini/waves/pack.xml" count="3" delay="4" healthrate="1"/>
//     <wave dev="yes" name="boss" count="1"/>                 skipped
//   </waves>
// The waves are the first "wave" element and every element after it. A
// child's zero or empty values take the wave's. A template document lists
// one creep per child of its root with "name", "healthrate", "score",
// "delay" and "routesubtype"; count repeats it, each repetition after the
// first starting "delay" seconds after the previous one's last creep. Here
// the first wave releases creeps 0, 2, 4, 6 and 8 seconds after its start.
//
// An "endless" element in place of the list makes the waves from a rule
// without end (EndlessWaves.h): one wave is kept waiting behind the one
// being sent, the wave count is 0 and the end of the waves never comes.
#include <cstdint>
#include <deque>
#include <optional>
#include <pugixml.hpp>
#include <string>

#include "battle/EndlessWaves.h"
#include "battle/WaveBoard.h"
#include "battle/WaveInfo.h"
#include "framework/Observer.h"
#include "framework/Singlton.h"

class WaveGenerator : public Singlton<WaveGenerator> {
    friend class Singlton<WaveGenerator>;

public:
    // Hear (current wave number from 1, number of waves).
    using WaveObservers = Observer<WaveGenerator, void(int, int)>;

    // The most creeps of a "count" wave and the most repetitions of a
    // template wave; a level asking for more gets this many and a log line.
    static constexpr int32_t kMaxWaveCount = 1000;

    // What a template wave lays over each entry of its template.
    struct WaveOverlay {
        float delay = 0;
        float healthRate = 0;
        float score = 0;
        int32_t routeIndex = 0;
        int32_t count = 1;
        std::string name;
    };

    virtual unsigned long long getWaveIndex() const { return startedWaves_; }
    virtual unsigned long long getWavesCount() const { return waveCount_; }
    virtual float getRate() const { return rate_; }
    virtual void setRate(float rate) { rate_ = rate; }
    // Scales every wait between creeps and between waves: 0.5 sends the
    // waves twice as fast. Back to 1 at clear().
    void setPace(float pace) { pace_ = pace > 0 ? pace : 1.0f; }
    float getPace() const { return pace_; }

    // The board the generator reports to; null leaves the reports unsent.
    void setBoard(WaveBoard* board) { board_ = board; }
    WaveBoard* getBoard() const { return board_; }

    void load(const pugi::xml_node& waves);
    void start();
    void update(float dt);
    void pause() { running_ = false; }
    void resume() { running_ = true; }
    bool isRunning() const { return running_; }
    // The waves come from an endless rule.
    bool isEndless() const { return endless_.has_value(); }
    void clear();

    void loadWave(WaveInfo& info, const pugi::xml_node& element);
    void loadWaveFromTemplate(WaveInfo& info, const WaveOverlay& overlay, const std::string& name);
    // Releases the front creep of the wave through the board.
    void generateCreep(WaveInfo& info);
    // The release step for one wave on its own: counts the timer down and
    // releases the next creep when it runs out, carrying the overshoot.
    void dispatch(WaveInfo& info, float dt);

    WaveObservers& observers() { return observers_; }
    const std::deque<WaveInfo>& waves() const { return waves_; }
    bool isAnnounced() const { return announced_; }

private:
    WaveGenerator() = default;

    WaveObservers observers_;
    unsigned long long startedWaves_ = 0;
    unsigned long long waveCount_ = 0;
    float rate_ = 1.0f;
    float pace_ = 1.0f;
    std::deque<WaveInfo> waves_;
    bool hasCurrent_ = false;  // the current wave is the front of the list
    float defaultDelay_ = 0;
    bool announced_ = false;
    bool running_ = false;
    WaveBoard* board_ = nullptr;
    std::optional<EndlessWaves> endless_;
    int32_t madeWaves_ = 0;  // waves the endless rule has made
};
