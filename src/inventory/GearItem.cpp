/*
 * Keeps a piece of gear and its upgrade or extraction timer, and converts both to and from the
 * stored text. The timer is a start time plus a duration, so it also advances while the game is
 * closed. merge and extract start it, update measures it against the wall clock and returns the
 * item to idle at its end, and timeLeft answers without changing anything. A start time of 0 means
 * that the next update with a readable clock begins the count.
 */
#include "inventory/GearItem.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "framework/ValueConvert.h"
#include "inventory/GearKinds.h"
#include "inventory/GearsBase.h"
#include "services/WallClock.h"

namespace {

std::atomic<long> live{0};

// Start times beyond this (some 30,000 years away) are damage.
constexpr int64_t kLatestStart = 1000000000000LL;

// Text without a leading number gives 0, trailing characters are ignored, and strtoll holds
// oversized numbers at its limits.
int64_t readInt64(const std::string& text) {
    if (text.empty()) return 0;
    char* end = nullptr;
    long long value = std::strtoll(text.c_str(), &end, 10);
    if (end == text.c_str()) return 0;
    return int64_t(value);
}

int readInt(const std::string& text) {
    const int64_t value = readInt64(text);
    // Clamping first keeps an oversized number from wrapping into an unrelated int.
    return int(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

float readFloat(const std::string& text) {
    char* end = nullptr;
    const float value = std::strtof(text.c_str(), &end);
    if (end == text.c_str() || !std::isfinite(value)) return 0;
    return value;
}

}  // namespace

GearItem::GearItem() { ++live; }

GearItem::~GearItem() { --live; }

long GearItem::liveCount() { return live.load(); }

eng::IntrusivePtr<GearItem> GearItem::create(int id, const std::string& name, int level) {
    eng::IntrusivePtr<GearItem> item(new GearItem());
    item->id_ = id;
    item->name_ = name;
    item->level_ = level;
    item->checkOrder();
    return item;
}

eng::IntrusivePtr<GearItem> GearItem::deserialize(const std::string& text) {
    std::vector<std::string> fields;
    std::istringstream in(text);
    for (std::string field; in >> field;) fields.push_back(field);
    // Missing trailing fields become empty and read as 0, so a short text such as "7 power" still
    // yields a level 1 item.
    fields.resize(std::max<size_t>(fields.size(), 9));
    if (fields[1].empty()) return nullptr;

    eng::IntrusivePtr<GearItem> item(new GearItem());
    item->id_ = readInt(fields[0]);
    item->name_ = fields[1];
    item->level_ = std::max(1, readInt(fields[2]));
    item->state_ = readInt(fields[3]);
    item->holder_ = fields[4] == "none" ? std::string() : fields[4];
    item->remaining_ = readInt64(fields[5]);
    item->duration_ = readInt64(fields[6]);
    item->startTime_ = std::clamp<int64_t>(readInt64(fields[7]), 0, kLatestStart);
    item->extra_ = readFloat(fields[8]);

    if (item->state_ != kUpgrading && item->state_ != kExtracting) item->state_ = kIdle;
    // A timer of no length (or a negative one) would never tick.
    if (item->duration_ <= 0) item->duration_ = 1;
    item->duration_ = std::min(item->duration_, kMaxTimerSeconds);
    // The duration must be settled before this line, as it is the upper bound here.
    item->remaining_ = std::clamp<int64_t>(item->remaining_, 0, item->duration_);
    if (item->state_ == kIdle && item->duration_ > 0) {
        item->remaining_ = 0;
        item->startTime_ = 0;
        item->duration_ = 1;
    }
    item->checkOrder();
    return item;
}

// The reader splits at whitespace, so an empty holder is written as "none"; an empty field would
// shift the ones after it. For the same reason, names and holders must not contain spaces.
std::string GearItem::serialize() const {
    std::string s;
    s += toStr(id_) + " " + name_ + " " + toStr(level_) + " " + toStr(state_) + " ";
    s += (holder_.empty() ? std::string("none") : holder_) + " ";
    s += toStr(remaining_) + " " + toStr(duration_) + " " + toStr(startTime_) + " " + toStr(extra_);
    return s;
}

// Equal items compare false both ways, as sorting requires. In a tie of kind and level, idle comes
// before upgrading, and upgrading before extracting.
bool GearItem::compare(const GearItem& a, const GearItem& b) {
    if (a.order_ != b.order_) return a.order_ < b.order_;
    if (a.level_ != b.level_) return a.level_ > b.level_;
    return a.state_ < b.state_;
}

void GearItem::checkOrder() { order_ = gearKindOrder(name_); }

void GearItem::startTimer(int64_t seconds) {
    duration_ = remaining_ = std::clamp<int64_t>(seconds, 1, kMaxTimerSeconds);
    int64_t now = 0;
    startTime_ = WallClock::current().now(now) ? now : 0;
}

// The time is looked up for the old level, and the level rises at once: a level 2 item takes
// timeUpgrade(2) and counts as level 3 while it is still upgrading.
void GearItem::merge() {
    startTimer(GearsBase::shared().timeUpgrade(level_));
    state_ = kUpgrading;
    ++level_;
}

// The holder stays set while the timer runs; update clears it at the end.
void GearItem::extract() {
    startTimer(GearsBase::shared().timeExtract(level_));
    state_ = kExtracting;
}

// The start time is kept, so a timer begun at least a second ago reaches 0 at the next update.
void GearItem::rateTime() {
    if (duration_ <= 0) return;
    duration_ = 1;
    remaining_ = std::min<int64_t>(remaining_, 1);
}

bool GearItem::update() {
    int64_t now = 0;
    if (!WallClock::current().now(now)) return false;
    if (duration_ <= 0) return false;
    if (startTime_ == 0) startTime_ = now;
    if (now < startTime_) {
        // The clock went back: the timer keeps the progress it had made and
        // runs on from now, instead of waiting for the clock to come back.
        const int64_t done = duration_ - std::clamp<int64_t>(remaining_, 0, duration_);
        // With a duration of 100 and 40 left, 60 are done; the start moves to 60 seconds before
        // now, and 40 remain again.
        startTime_ = now - done;
    }
    // A clock gone far forward only ends the timer; it never runs backward.
    remaining_ = std::clamp<int64_t>(duration_ + startTime_ - now, 0, duration_);
    // An observer may release the item, so it holds itself. Observers hear the final 0 before the
    // state and holder change.
    eng::IntrusivePtr<GearItem> self(this);
    timeObserver.pushevent(float(remaining_));
    if (remaining_ != 0) return false;
    if (state_ == kExtracting) holder_.clear();
    // A zero duration makes later updates return early, so the end of a timer is reported once.
    duration_ = 0;
    startTime_ = 0;
    state_ = kIdle;
    return true;
}

int64_t GearItem::timeLeft() const {
    if (duration_ <= 0) return 0;
    int64_t now = 0;
    if (startTime_ == 0 || !WallClock::current().now(now) || now < startTime_) return remaining_;
    return std::clamp<int64_t>(duration_ + startTime_ - now, 0, duration_);
}

void GearItem::stopTimer() {
    duration_ = remaining_ = startTime_ = 0;
    state_ = kIdle;
}

float GearItem::getPercentUpgrade(const GearItem& other) const {
    const int d = other.level_ - level_;
    if (d > 0) return 100.f * float(d);
    // ldexp multiplies by a power of two: for d = -2, 100 becomes 25. The floor of -1000 keeps the
    // exponent within the range of a double.
    return float(std::ldexp(100.0, std::max(d, -1000)));
}
