/*
 * Mirrors the score counter's time, fuel and gold into the labels of a loaded layout. The
 * subscriptions made on construction and the first display in init() end in the same three change
 * functions, so there is one path to each label. The last gold value is kept as the starting point
 * of the next counting animation.
 */
#include "dialogs/ScoreLayer.h"

#include "data/ScoreCounter.h"
#include "framework/ActionText.h"
#include "framework/ValueConvert.h"

eng::IntrusivePtr<ScoreLayer> ScoreLayer::create(const std::string& path) { return eng::make<ScoreLayer>(path); }

// Subscribing comes before init() has looked up the labels. A change that arrives in between only
// stores its number, since each change function tests its label first.
ScoreLayer::ScoreLayer() {
    ScoreCounter& counter = ScoreCounter::shared();
    const long long id = (long long)objectId();
    listeners_.push_back(counter.observer(kScoreTime).subscribe(id, [this](int t) { change_time(t); }));
    listeners_.push_back(counter.observer(kScoreFuel).subscribe(id, [this](int f) { change_fuel(f); }));
    listeners_.push_back(counter.observer(kScoreGold).subscribe(id, [this](int g) { change_real(g); }));
}

bool ScoreLayer::init(const std::string& path) {
    if (!eng::Layer::init() || !NodeExt::init()) return false;
    setContentSize(eng::Size(0, 0));
    NodeExt::load(path);
    gold_ = label("valuegold");
    fuelLabel_ = label("valuefuel");
    timeLabel_ = label("valuetime");
    ScoreCounter& counter = ScoreCounter::shared();
    // Stored before change_real() runs, so that the first animation starts and ends at the same
    // gold instead of counting up from 0.
    shownGold_ = counter.getMoney(kScoreGold);
    fuel_ = counter.getMoney(kScoreFuel);
    time_ = counter.getMoney(kScoreTime);
    change_real(shownGold_);
    change_fuel(fuel_);
    change_time(time_);
    return true;
}

eng::Label* ScoreLayer::label(const std::string& name) {
    eng::Node* node = getChildByName(name);
    if (!node) node = getChildByPath(name);
    return dynamic_cast<eng::Label*>(node);
}

void ScoreLayer::change_real(int gold) {
    if (gold_) {
        const std::string prefix = params_.isExist("goldprefix") ? params_.get("goldprefix") : std::string("@");
        // Ends a count still under way, so that two never write to the label together. The new one
        // starts from the previous target, not from the number visible midway.
        gold_->stopActionByTag(kGoldActionTag);
        auto count = ActionText::create(0.5f, float(shownGold_), float(gold), true, prefix, "");
        count->setTag(kGoldActionTag);
        gold_->runAction(count);
        // Shown at once too, so a bar that is not running yet is right.
        if (!gold_->isRunning()) gold_->setString(prefix + toStr(gold));
    }
    shownGold_ = gold;
}

void ScoreLayer::change_fuel(int fuel) {
    fuel_ = fuel;
    if (fuelLabel_) fuelLabel_->setString(toStr(fuel));
}

void ScoreLayer::change_time(int seconds) {
    time_ = seconds;
    if (timeLabel_) timeLabel_->setString(timeText(seconds));
}

// Division drops toward zero, so both parts keep the sign: -75 gives -1 and -15, "-1m -15s".
std::string ScoreLayer::timeText(int seconds) {
    std::string text;
    if (seconds >= 60 || seconds <= -60) text = toStr(seconds / 60) + "m ";
    if (seconds % 60 != 0) text += toStr(seconds % 60) + "s";
    return text;
}
