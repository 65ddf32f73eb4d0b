/*
 * Turns the waves of a level into a queue and releases their creeps over time. Loading appends to
 * the queue and start counts what is queued, so load comes first. Each update then takes a single
 * step for the wave at the front: announce it, start it, release a creep when its timer runs out,
 * or remove it once empty. The board hears of each step, and the observers hear the wave numbers.
 */
#include "battle/WaveGenerator.h"

#include <algorithm>
#include <cstring>

#include "battle/BattleLog.h"
#include "battle/LevelNumber.h"
#include "framework/ValueConvert.h"
#include "framework/ValueSyntax.h"
#include "framework/xmlLoader.h"

namespace {

// A missing attribute reads as empty text, which is how the loaders below tell that a value wasn't
// given.
std::string attr(const pugi::xml_node& e, const char* name) { return xmlLoader::macros::parse(e.attribute(name).as_string()); }
float attrFloat(const pugi::xml_node& e, const char* name) { return levelNumber(attr(e, name)); }
int attrInt(const pugi::xml_node& e, const char* name) { return strToInt(attr(e, name)); }

// A wave's count and a template's repetitions: a level may ask for any
// number, the battle sends at most kMaxWaveCount.
int32_t boundedCount(int32_t count) {
    if (count <= WaveGenerator::kMaxWaveCount) return count;
    battleLog("wave count [%d] above the limit; the wave sends [%d]", count, WaveGenerator::kMaxWaveCount);
    return WaveGenerator::kMaxWaveCount;
}

}  // namespace

void WaveGenerator::load(const pugi::xml_node& waves) {
    defaultDelay_ = attrFloat(waves, "defaultdelayonewave");
    // An endless rule takes precedence: any wave elements beside it are not read. Only the first
    // wave is made here, numbered 1; update makes each later one when its predecessor starts.
    if (pugi::xml_node rule = waves.child("endless")) {
        endless_.emplace();
        madeWaves_ = 0;
        if (endless_->load(rule)) waves_.push_back(endless_->wave(++madeWaves_));
        return;
    }
    int32_t index = 0;
    for (pugi::xml_node e = waves.child("wave"); e; e = e.next_sibling()) {
        if (e.type() != pugi::node_element) continue;
        // Skipped before the index is taken, so the indexes of the remaining waves stay
        // consecutive.
        if (strToBool(attr(e, "dev"))) continue;
        WaveInfo info;
        info.index = index++;
        loadWave(info, e);
        waves_.push_back(std::move(info));
    }
}

// Fills the wave from one of three forms, tried in this order: a template, a nonzero count, a list
// of children. A wave with both a template and a count is thus a repeated template.
void WaveGenerator::loadWave(WaveInfo& info, const pugi::xml_node& element) {
    info.routeType = strToUnitLayer(attr(element, "routetype"));
    const std::string name = attr(element, "name");
    const eng::Color3B color = strToColor3B(element.attribute("color") ? attr(element, "color") : "ffffff");
    const float healthRate = attrFloat(element, "healthrate");
    const int32_t score = creepScore(attrFloat(element, "score"));
    const float delay = attrFloat(element, "delay");
    const RouteSubType subType = strToRouteSubType(element.attribute("routesubtype") ? attr(element, "routesubtype") : "random");
    const int32_t routeIndex = attrInt(element, "routeindex");
    const int32_t count = attrInt(element, "count");
    const std::string templ = attr(element, "template");

    if (!templ.empty()) {
        // A template's creeps take their sub types from the template and stay white.
        WaveOverlay overlay{delay, healthRate, float(creepScore(attrFloat(element, "score"))), routeIndex, boundedCount(std::max(count, 1)), name};
        loadWaveFromTemplate(info, overlay, templ);
    } else if (count != 0) {
        // The first creep comes at once, every later one `delay` after the last.
        if (count > 0) {
            // The single entry has delay 0 and the repeat adds the wave's delay to later passes
            // only. A negative count pushes nothing, and update finishes such a wave without
            // releasing a creep.
            info.push({name, 0.f, score, subType, routeIndex, healthRate});
            info.repeat(uint32_t(boundedCount(count)), delay);
        }
        info.color = color;
    } else {
        for (pugi::xml_node c = element.first_child(); c; c = c.next_sibling()) {
            if (c.type() != pugi::node_element) continue;
            std::string creep = attr(c, "name");
            float rate = attrFloat(c, "healthrate");
            int32_t money = attrInt(c, "score");
            float wait = attrFloat(c, "delay");
            RouteSubType sub = strToRouteSubType(attr(c, "routesubtype"));
            int32_t route = attrInt(c, "routeindex");
            // Zero stands for "not given", so a child can't ask for no delay or for route 0 when
            // the wave sets another value. The first child's delay counts from the wave's start:
            // with a wave delay of 1.5 and none of its own, it comes after 1.5 seconds, unlike the
            // first creep of a count wave.
            info.push({creep.empty() ? name : creep, wait == 0 ? delay : wait, money == 0 ? score : creepScore(money),
                       sub == RouteSubType::random ? subType : sub, route == 0 ? routeIndex : route,
                       rate == 0 ? healthRate : rate});
        }
        info.color = color;
    }
    // The logged duration is taken from the file's delays, before the pace scales them.
    battleLog("wave duration [%f]", double(info.duration()));
}

void WaveGenerator::loadWaveFromTemplate(WaveInfo& info, const WaveOverlay& overlay, const std::string& name) {
    // A document that can't be had gives a null node, which has no children, so the wave stays
    // empty.
    DocPtr doc = xmlLoader::getDoc(name);
    pugi::xml_node root = doc ? doc->document_element() : pugi::xml_node();
    // One pass of the template, sent once per repetition; every repetition
    // after the first starts the overlay's delay later.
    for (pugi::xml_node c = root.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element) continue;
        // A name, score or health rate set on the wave replaces that of every entry, while the
        // entries keep their own delays and sub types. The route always comes from the wave.
        info.push({overlay.name.empty() ? attr(c, "name") : overlay.name, attrFloat(c, "delay"),
                   creepScore(overlay.score != 0 ? overlay.score : attrInt(c, "score")),
                   strToRouteSubType(attr(c, "routesubtype")), overlay.routeIndex,
                   overlay.healthRate != 0 ? overlay.healthRate : attrFloat(c, "healthrate")});
    }
    // Template delays of 0 and 1 with count 3 and delay 4 release creeps at 0, 1, 5, 6, 10 and 11
    // seconds.
    info.repeat(uint32_t(std::max(overlay.count, 0)), overlay.delay);
}

// Resets the counters but leaves the queue as it is. An endless run reports 0 waves.
void WaveGenerator::start() {
    hasCurrent_ = false;
    startedWaves_ = 0;
    waveCount_ = endless_ ? 0 : waves_.size();
    announced_ = false;
    running_ = true;
    observers_.pushevent(0, int(waveCount_));
}

// The current-wave flag has to fall together with the queue, because update reads the front wave
// whenever the flag is set. The board and the running flag are kept.
void WaveGenerator::clear() {
    startedWaves_ = 0;
    waveCount_ = 0;
    rate_ = 1.0f;
    pace_ = 1.0f;
    waves_.clear();
    hasCurrent_ = false;
    announced_ = false;
    endless_.reset();
    madeWaves_ = 0;
    observers_.pushevent(0, 0);
}

void WaveGenerator::generateCreep(WaveInfo& info) {
    if (info.empty()) return;
    if (board_) {
        const WaveCreep creep = info.front();
        board_->createCreep(creep.name, creep.subType, unsigned(creep.routeIndex), unsigned(creep.score),
                            creep.healthRate * rate_, info.color);
    }
    // The creep is removed even without a board, so the wave still runs to its end.
    info.pop();
}

// Releases at most one creep per call. After a long frame the timer can stay below zero, and the
// following calls then catch up one creep at a time.
void WaveGenerator::dispatch(WaveInfo& info, float dt) {
    info.timer -= dt;
    if (info.timer > 0) return;
    generateCreep(info);
    if (!info.empty()) {
        // The timer is zero or negative here, so adding it shortens the next wait by the
        // overshoot: a timer of 0.1 and a frame of 0.3 leave -0.2, and a delay of 2 becomes 1.8.
        // The pace is applied as a wait begins, so changing it doesn't alter a wait already
        // running.
        info.timer = info.front().delay * pace_ + info.timer;
        info.currentDelay = info.timer;
    } else {
        info.timer = info.currentDelay;
    }
}

// The announcement and the start fall in separate calls, which gives the board the chance to pause
// in between; the wave starts with the first update after resuming.
void WaveGenerator::update(float dt) {
    if (!running_) return;
    if (!hasCurrent_ && !announced_) {
        announced_ = true;
        // The first wave is announced with a delay of 0, later ones with the default delay scaled
        // by the pace.
        if (!waves_.empty() && board_) board_->onPredelayWave(waves_.front(), startedWaves_ == 0 ? 0.f : defaultDelay_ * pace_);
    } else if (!hasCurrent_) {
        announced_ = false;
        if (waves_.empty()) return;
        startedWaves_ = endless_ ? startedWaves_ + 1 : std::min(startedWaves_ + 1, waveCount_);
        hasCurrent_ = true;
        // The next endless wave waits behind this one, to be announced
        // once this one is out.
        if (endless_ && !endless_->empty()) waves_.push_back(endless_->wave(++madeWaves_));
        WaveInfo& wave = waves_.front();
        observers_.pushevent(int(startedWaves_), int(waveCount_));
        if (board_) board_->onStartWave(wave);
        // The timer is only set here; counting down begins with the next update.
        wave.timer = wave.currentDelay = wave.empty() ? 0.f : wave.front().delay * pace_;
    } else if (waves_.front().empty()) {
        // The wave leaves the queue before the board is told, so the board finds the next wave at
        // the front. After the last wave, its own finish is reported before the end of all waves.
        waves_.pop_front();
        hasCurrent_ = false;
        if (board_) {
            board_->onFinishWave();
            if (waves_.empty()) board_->onFinishWaves();
        }
    } else {
        dispatch(waves_.front(), dt);
    }
}
