/*
 * Reads the rule of an endless level and deals a wave from it on demand. load fills the numbers
 * and the creep list; wave then derives everything from the wave number alone, so it keeps no
 * state between calls and waves may be asked for in any order. An empty creep list marks a level
 * without a usable rule.
 */
#include "battle/EndlessWaves.h"

#include <algorithm>
#include <cmath>

#include "battle/LevelNumber.h"
#include "battle/WaveGenerator.h"
#include "engine/Log.h"
#include "framework/ValueConvert.h"
#include "framework/xmlLoader.h"

namespace {

std::string attr(const pugi::xml_node& e, const char* name) { return xmlLoader::macros::parse(e.attribute(name).as_string()); }

float number(const pugi::xml_node& e, const char* name, float def) {
    return e.attribute(name) ? levelNumber(attr(e, name)) : def;
}

int32_t integer(const pugi::xml_node& e, const char* name, int32_t def) {
    return e.attribute(name) ? strToInt(attr(e, name)) : def;
}

// Empty pieces are skipped and negative indices become 0. The list holds at least one route, which
// wave needs for its remainder by the size and for front().
std::vector<int32_t> routeList(const pugi::xml_node& e) {
    std::vector<int32_t> routes;
    const std::string text = attr(e, "routes");
    size_t from = 0;
    while (from < text.size()) {
        size_t comma = text.find(',', from);
        if (comma == std::string::npos) comma = text.size();
        const std::string piece = text.substr(from, comma - from);
        if (!piece.empty()) routes.push_back(std::max(0, strToInt(piece)));
        from = comma + 1;
    }
    if (routes.empty()) routes.push_back(0);
    return routes;
}

}  // namespace

bool EndlessWaves::load(const pugi::xml_node& endless) {
    count_ = std::max(number(endless, "count", 1), 1.f);
    countGrowth_ = std::max(number(endless, "countgrowth", 0), 0.f);
    healthRate_ = number(endless, "healthrate", 1);
    healthGrowth_ = number(endless, "healthgrowth", 0);
    delay_ = std::max(number(endless, "delay", 1), 0.f);
    delayStep_ = number(endless, "delaystep", 0);
    minDelay_ = std::max(number(endless, "mindelay", 0.1f), 0.f);
    score_ = creepScore(number(endless, "score", 0));
    // A second load starts afresh, so creeps and boss of an earlier rule do not mix in.
    creeps_.clear();
    boss_ = Boss();
    for (pugi::xml_node e : endless.children()) {
        if (e.type() != pugi::node_element) continue;
        const std::string name = attr(e, "name");
        if (name.empty()) continue;
        if (std::string(e.name()) == "boss") {
            boss_ = Boss{name, std::max(integer(e, "every", 0), 0), number(e, "healthrate", 1),
                         creepScore(number(e, "score", 0))};
            continue;
        }
        const float weight = number(e, "weight", 1);
        // The negated comparison also refuses a weight that is not a number, which "weight <= 0"
        // would let through.
        if (!(weight > 0)) continue;
        creeps_.push_back(Creep{name, weight, std::max(integer(e, "from", 1), 1), creepScore(number(e, "score", 0)),
                                routeList(e)});
    }
    if (creeps_.empty()) {
        eng::logAt(eng::LogLevel::Warning, "endless waves name no creep: the level sends no waves");
        return false;
    }
    return true;
}

int32_t EndlessWaves::countOf(int32_t number) const {
    // Clamped as a double before the cast, since a late wave could leave the int range. With count
    // 6 and growth 1.5, wave 4 gives 6 + 4.5 = 10.5, so 10.
    const double count = std::floor(double(count_) + double(countGrowth_) * double(std::max(number - 1, 0)));
    return int32_t(std::clamp(count, 1.0, double(WaveGenerator::kMaxWaveCount)));
}

float EndlessWaves::healthRateOf(int32_t number) const {
    return finiteLevelNumber(healthRate_ + healthGrowth_ * float(std::max(number - 1, 0)));
}

float EndlessWaves::delayOf(int32_t number) const {
    // With delay 1.2, step 0.03 and minimum 0.45, wave 26 reaches 0.45 and later waves stay there.
    return std::max(minDelay_, delay_ - delayStep_ * float(std::max(number - 1, 0)));
}

WaveInfo EndlessWaves::wave(int32_t number) const {
    WaveInfo info;
    info.index = number - 1;
    info.routeType = UnitLayer::earth;
    std::vector<size_t> joined;
    for (size_t i = 0; i < creeps_.size(); ++i)
        if (creeps_[i].from <= number) joined.push_back(i);
    // Before any creep has joined, the first one comes alone.
    if (joined.empty() && !creeps_.empty()) joined.push_back(0);
    if (joined.empty()) return info;

    const float rate = healthRateOf(number);
    const float delay = delayOf(number);
    float total = 0;
    for (size_t i : joined) total += creeps_[i].weight;
    // Every creep gains its weight each turn; the one furthest ahead comes
    // and gives the total back, so each gets its share, spread evenly.
    std::vector<float> credit(joined.size(), 0.f);
    std::vector<size_t> sent(joined.size(), 0);
    const int32_t count = countOf(number);
    for (int32_t k = 0; k < count; ++k) {
        size_t best = 0;
        for (size_t j = 0; j < joined.size(); ++j) {
            credit[j] += creeps_[joined[j]].weight;
            // On a tie the creep listed first wins. Weights 3 and 2 (total 5) give the order
            // first, second, first, second, first, after which both credits are back at 0.
            if (credit[j] > credit[best]) best = j;
        }
        credit[best] -= total;
        const Creep& creep = creeps_[joined[best]];
        const int32_t route = creep.routes[sent[best]++ % creep.routes.size()];
        info.push({creep.name, k == 0 ? 0.f : delay, creep.score != 0 ? creep.score : score_, RouteSubType::random,
                   route, rate});
    }
    // The boss comes on top of the wave's count, after twice the usual delay, on the first route
    // of the first joined creep.
    if (boss_.every > 0 && !boss_.name.empty() && number % boss_.every == 0) {
        info.push({boss_.name, delay * 2, boss_.score != 0 ? boss_.score : score_, RouteSubType::random,
                   creeps_[joined.front()].routes.front(), rate * boss_.healthRate});
    }
    return info;
}
