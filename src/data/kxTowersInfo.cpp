/*
 * Builds the tower table from the towers file and the unit files of each tower's levels, then
 * answers lookups by tower name and level. Loading first gathers raw figures and the extremes
 * shared by all towers, and only then turns them into ratings from 1 to 10. Towers whose minimum
 * level has been passed are then unlocked in the user data. Levels count from 1 in the lookups,
 * while the lists behind them start at 0. clear() repeats the whole load, so that changed progress
 * is applied again.
 */
#include "data/kxTowersInfo.h"

#include "documents/DocumentExists.h"
#include "documents/DocumentLoader.h"
#include "data/UserData.h"
#include "framework/LoaderServices.h"
#include "framework/ValueConvert.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

namespace {

const char* const kTowersFile = "ini/towers.xml";
const char* const kTowerUnitsPrefix = "ini/units/towers/";

// A missing child or attribute gives empty text, because pugixml's null handles can be read
// without a check.
std::string value(const pugi::xml_node& element, const char* child) {
    return element.child(child).attribute("value").as_string();
}

std::vector<std::string> splitComma(const std::string& text) {
    std::vector<std::string> items;
    if (text.empty()) return items;
    std::istringstream in(text);
    // An empty item between commas keeps its place, so "100,,150" gives three items; a trailing
    // comma adds none.
    for (std::string item; std::getline(in, item, ',');) items.push_back(item);
    return items;
}

// "100,150" as prices; a negative price reads as 0.
std::vector<unsigned> prices(const std::string& text) {
    std::vector<unsigned> list;
    // The negative value is raised to 0 before the cast, since unsigned(-5) would become
    // 4294967295 - 4, a huge price.
    for (const std::string& item : splitComma(text)) list.push_back(unsigned(std::max(strToInt(item), 0)));
    return list;
}

// An infinite figure would become the shared maximum and press every finite rating on that scale
// down to 1.
float finiteOrZero(double v) { return std::isfinite(v) ? float(v) : 0.f; }

}  // namespace

// The table must be filled first, as the unlocking walks it.
kxTowersInfo::kxTowersInfo() {
    load();
    checkAvailabledTowers();
}

void kxTowersInfo::load() {
    DocPtr doc = loadDoc(kTowersFile);
    pugi::xml_node root = doc->document_element();
    digCost_ = root.attribute("digcost").as_int(0);
    // Appends to the list, so clear() has to empty it before loading again.
    for (const std::string& item : splitComma(value(root, "laboratory_upgrade"))) labUpgrade_.push_back(strToFloat(item));

    int order = 0;
    for (pugi::xml_node element : root.children()) {
        if (element.type() != pugi::node_element) continue;
        towerInfo info;
        info.order = order++;
        const std::string name = element.attribute("name").as_string();
        info.inInventory = strToBool(value(element, "in_inventory"));
        info.cost = prices(value(element, "cost"));
        info.costLab = prices(value(element, "costlab"));
        info.sellFactor = element.child("sell").attribute("value").as_float(0);
        // Clamped before the cast: a negative level would otherwise wrap to a huge one and keep
        // the tower locked.
        info.minLevel = unsigned(std::max(element.child("minlevel").attribute("value").as_int(0), 0));
        info.availableForBuild = strToBool(value(element, "availabledForBuild"));
        const std::string desc = value(element, "desc");
        info.desc = desc.empty() ? desc : loaderServices::localize(desc, 10);
        // Keeps the text as the file has it, before localize().
        info.descKey = desc;
        pugi::xml_node lab = element.child("laboratories_params");
        info.labDmg = float(lab.attribute("dmg").as_int(0));
        info.labRng = float(lab.attribute("rng").as_int(0));
        info.labSpd = float(lab.attribute("spd").as_int(0));
        // Unnamed elements such as "laboratory_upgrade" are no towers: they
        // keep their place in the order but have no unit files.
        if (!name.empty()) readUnitFiles(name, info);
        // A repeated name replaces the earlier entry. Unnamed elements all share the empty key,
        // which fetch() and checkAvailabledTowers() skip.
        towers_[name] = std::move(info);
    }
    // Has to wait until every tower is read, because the scales use extremes taken over all of
    // them.
    normaliseRatings();
}

// Reads name1.xml, name2.xml and so on, adding one entry per level to each list, so index level -
// 1 fits them all. It stops at the first missing file or at the "maxlevel" given by the level 1
// file. Without that attribute the limit is 0 and only level 1 is read.
void kxTowersInfo::readUnitFiles(const std::string& name, towerInfo& info) {
    int maxLevel = 0;
    for (int level = 1;; ++level) {
        const std::string file = kTowerUnitsPrefix + name + toStr(level) + ".xml";
        if (!isDocExist(file)) break;
        DocPtr doc = loadDoc(file);
        pugi::xml_node root = doc->document_element();
        if (level == 1) maxLevel = root.attribute("maxlevel").as_int(0);

        pugi::xml_node hit = root.child("effects").child("positive");
        auto effect = [&hit](const char* key) { return double(hit.attribute(key).as_float(0)); };
        pugi::xml_node params = root.child("machine_unit").child("params");
        const double delay = params.child("state_readyfire").attribute("delay").as_float(0);
        const double volume = params.child("state_readyfire").attribute("charge_volume").as_int(0);
        const double duration = params.child("state_charging").attribute("duration").as_float(0);

        // A unit that never fires (no shot timing at all) has rate 0 rather
        // than an infinite one, which would flatten every other tower's rating.
        const double period = duration + volume * delay;
        // Shot series per unit of time: a duration of 2 and 4 shots with a delay of 0.5 make a
        // period of 4 and a rate of 0.25.
        const double rate = period > 0 ? 1.0 / period : 0.0;
        // Lasting effects count as rate times time: damage 5 with fireRate 2 and fireTime 3 gives
        // 11.
        const double hitDamage = effect("damage") + effect("fireRate") * effect("fireTime") +
                                 effect("iceRate") * effect("iceTime") + effect("electroRate") * effect("electroTime");
        // The damage rating is that of one shot series: the rate of fire has
        // a rating of its own, and folding it into the damage as well would
        // rate the fast weak archers and the slow strong cannon alike.
        const float salvo = finiteOrZero(volume * hitDamage);
        const float radius = finiteOrZero(root.attribute("radius").as_float(0));

        info.dmg.push_back(salvo);
        info.rng.push_back(radius);
        info.spd.push_back(finiteOrZero(rate));
        // These stay as measured, while normaliseRatings() overwrites dmg, rng and spd. The last
        // figure is single shots, not series: rate 0.25 with 4 shots gives 1.
        info.figures.push_back({finiteOrZero(hitDamage), radius, finiteOrZero(rate * volume)});
        maxSalvo_ = std::max(maxSalvo_, salvo);
        // Only salvos above 0 count, and 0 means none seen yet; the logarithmic scale divides by
        // this minimum.
        if (salvo > 0) minSalvo_ = minSalvo_ > 0 ? std::min(minSalvo_, salvo) : salvo;
        maxRadius_ = std::max(maxRadius_, radius);
        maxRate_ = std::max(maxRate_, finiteOrZero(rate));

        if (level >= maxLevel) break;
    }
}

// Rewrites the lists in place, so it must run just once per load: a second pass would rate the
// ratings.
void kxTowersInfo::normaliseRatings() {
    // With no value of a kind above 0 every tower rates 1 in it.
    auto normalise = [](std::vector<float>& list, float maximum) {
        // With a maximum of 300, a radius of 150 rates 150 / 300 * 9 + 1 = 5.5.
        for (float& v : list) v = maximum > 0 ? v / maximum * 9 + 1 : 1.f;
    };
    // Shots grow several times over from a first level to a last one, so on
    // a straight scale every first level would rate 1 or 2. On a logarithmic
    // scale from the weakest shot (1) to the strongest (10) the families
    // spread, and each upgrade still rates at least as high as the level below.
    auto logScale = [this](std::vector<float>& list) {
        for (float& v : list) {
            if (v <= 0 || minSalvo_ <= 0) v = 1.f;
            else if (maxSalvo_ <= minSalvo_) v = 10.f;
            else v = float(std::log(double(v) / minSalvo_) / std::log(double(maxSalvo_) / minSalvo_) * 9 + 1);
        }
    };
    for (auto& [name, info] : towers_) {
        logScale(info.dmg);
        normalise(info.rng, maxRadius_);
        normalise(info.spd, maxRate_);
    }
}

void kxTowersInfo::checkAvailabledTowers() {
    UserData& user = UserData::shared();
    const int passed = user.level_getCountPassed();
    for (const auto& [name, info] : towers_) {
        // The wider signed type keeps a negative count from turning into a huge unsigned one in
        // the comparison.
        if (name.empty() || (long long)info.minLevel > passed) continue;
        // Raises a locked tower to level 1 and leaves higher upgrades alone. The value is written
        // to the store, but save() is not called here.
        user.tower_upgradeLevel(name, std::max(user.tower_upgradeLevel(name), 1));
    }
}

// Replaces every entry, so pointers from find() and references from getFigures() must not be kept
// across this call.
void kxTowersInfo::clear() {
    towers_.clear();
    labUpgrade_.clear();
    load();
    checkAvailabledTowers();
}

const kxTowersInfo::towerInfo* kxTowersInfo::find(const std::string& name) const {
    auto it = towers_.find(name);
    return it == towers_.end() ? nullptr : &it->second;
}

// The map is sorted by name, so the file's order is restored from the stored position. Names are
// appended to whatever the list already holds.
void kxTowersInfo::fetch(std::vector<std::string>& names) const {
    std::vector<std::pair<int, std::string>> ordered;
    for (const auto& [name, info] : towers_)
        if (!name.empty()) ordered.emplace_back(info.order, name);
    std::sort(ordered.begin(), ordered.end());
    for (auto& entry : ordered) names.push_back(entry.second);
}

void kxTowersInfo::fetchForInvectoryScene(std::vector<std::string>& names) const {
    std::vector<std::string> all;
    fetch(all);
    // at() cannot throw here, since fetch() takes its names from this same table.
    for (const std::string& name : all)
        if (towers_.at(name).inInventory) names.push_back(name);
}

unsigned kxTowersInfo::getCost(const std::string& name, unsigned level) const {
    const towerInfo* info = find(name);
    if (!info) return 0;
    // With costs "100,150", level 2 costs 150 and level 3 gives kNoPrice; an unknown tower costs 0
    // instead.
    if (level == 0 || level > info->cost.size()) return kNoPrice;
    return info->cost[level - 1];
}

// Pays back a share of the prices of all levels up to this one: costs 100 and 150 with a factor of
// 0.5 return 125 at level 2. A level past the list counts every price once.
int kxTowersInfo::getSellCost(const std::string& name, unsigned level) const {
    const towerInfo* info = find(name);
    if (!info) return 0;
    const std::size_t count = std::min<std::size_t>(level, info->cost.size());
    float paid = 0;
    for (std::size_t i = 0; i < count; ++i) paid += float(info->cost[i]);
    const float refund = paid * info->sellFactor;
    // Converting NaN or an out-of-range value to int is undefined, hence this test and the clamp
    // below.
    if (std::isnan(refund)) return 0;
    return int(std::clamp(double(refund), double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max())));
}

bool kxTowersInfo::isAvailabledForBuild(const std::string& name) const {
    const towerInfo* info = find(name);
    return info && info->availableForBuild;
}

unsigned kxTowersInfo::getMinLevel(const std::string& name) const {
    const towerInfo* info = find(name);
    return info ? info->minLevel : 0;
}

// Gives 0 for a level without data, which stays distinct from the lowest real rating of 1.
float kxTowersInfo::rating(const std::vector<float>& list, unsigned level) {
    return level == 0 || level > list.size() ? 0.f : list[level - 1];
}

int kxTowersInfo::get_dmg(const std::string& name, unsigned level) const {
    const towerInfo* info = find(name);
    // The fraction is cut off, not rounded: 5.5 shows as 5.
    return info ? int(rating(info->dmg, level)) : 0;
}

int kxTowersInfo::get_rng(const std::string& name, unsigned level) const {
    const towerInfo* info = find(name);
    return info ? int(rating(info->rng, level)) : 0;
}

int kxTowersInfo::get_spd(const std::string& name, unsigned level) const {
    const towerInfo* info = find(name);
    return info ? int(rating(info->spd, level)) : 0;
}

float kxTowersInfo::radiusInPixels(const std::string& name, unsigned level) const {
    const towerInfo* info = find(name);
    if (!info || level == 0 || level > info->rng.size()) return 0;
    // Undoes the linear scale of normaliseRatings(): with a maximum of 300, rating 5.5 becomes 4.5
    // * 300 / 9 = 150.
    return (info->rng[level - 1] - 1) * maxRadius_ / 9;
}

std::string kxTowersInfo::get_desc(const std::string& name, unsigned /*level*/) const {
    const towerInfo* info = find(name);
    return info ? info->desc : std::string();
}

std::string kxTowersInfo::getDescKey(const std::string& name) const {
    const towerInfo* info = find(name);
    return info ? info->descKey : std::string();
}

const std::vector<kxTowersInfo::levelFigures>& kxTowersInfo::getFigures(const std::string& name) const {
    // Static, so the reference returned for an unknown tower stays valid after the call.
    static const std::vector<levelFigures> none;
    const towerInfo* info = find(name);
    return info ? info->figures : none;
}

unsigned kxTowersInfo::getCostLab(const std::string& name, unsigned level) const {
    const towerInfo* info = find(name);
    // Unlike getCost(), an unknown tower gets the no-price value too, not 0.
    if (!info || level == 0 || level > info->costLab.size()) return kNoLabPrice;
    return info->costLab[level - 1];
}

// Read from the file as a whole number, so a fraction written there is already lost.
float kxTowersInfo::get_dmg_forlab(const std::string& name) const {
    const towerInfo* info = find(name);
    return info ? info->labDmg : 0;
}

float kxTowersInfo::get_rng_forlab(const std::string& name) const {
    const towerInfo* info = find(name);
    return info ? info->labRng : 0;
}

float kxTowersInfo::get_spd_forlab(const std::string& name) const {
    const towerInfo* info = find(name);
    return info ? info->labSpd : 0;
}

// No file sets the "add" values; they are kept so that the tower menus and
// the inventory read one shape of record.
float kxTowersInfo::get_dmg_add(const std::string& name) const { return find(name) ? find(name)->dmgAdd : 0; }
float kxTowersInfo::get_critvalue_add(const std::string& name) const {
    return find(name) ? find(name)->critValueAdd : 0;
}
