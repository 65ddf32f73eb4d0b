/*
 * Keeps three labels in step with the battle's money, lives and waves. init loads the layout,
 * subscribes to the three sources and then calls each handler once for a first text. The money and
 * lives handlers ignore the number they are given and read the counter; the wave handler uses its
 * arguments.
 */
#include "gamescene/ScoresNode.h"

#include <algorithm>

#include "data/ScoreCounter.h"
#include "battle/WaveGenerator.h"
#include "framework/ActionText.h"
#include "framework/ValueConvert.h"

eng::IntrusivePtr<ScoresNode> ScoresNode::create() {
    auto node = eng::make<ScoresNode>();
    if (!node) return nullptr;
    return node;
}

bool ScoresNode::init() {
    if (!eng::Node::init() || !NodeExt::init()) return false;
    NodeExt::load("ini/gamescene", "scorenode.xml");
    health_ = dynamic_cast<Text*>(getChildByPath("health"));
    gold_ = dynamic_cast<Text*>(getChildByPath("gold"));
    waves_ = dynamic_cast<Text*>(getChildByPath("waves"));
    // Numbers, not texts: a change of language must not put the layout's
    // first text back.
    for (Text* label : {health_.get(), gold_.get(), waves_.get()})
        if (label) label->useLocation(false);
    const long long id = objectId();
    listeners_.push_back(ScoreCounter::shared().observer(kScoreBattleMoney).subscribe(id, [this](int v) { on_change_money(v); }));
    listeners_.push_back(ScoreCounter::shared().observer(kScoreLives).subscribe(id, [this](int v) { on_change_lifes(v); }));
    listeners_.push_back(WaveGenerator::shared().observers().subscribe(id, [this](int c, int t) { on_change_wave(c, t); }));
    // Nothing has been reported yet, so the labels are filled by hand. The wave label starts as
    // "0/0", or "0" when the waves are endless.
    on_change_money(0);
    on_change_lifes(0);
    on_change_wave(0, 0);
    return true;
}

void ScoresNode::on_change_money(int) {
    const int money = ScoreCounter::shared().getMoney(kScoreBattleMoney);
    auto it = shown_.find(kScoreBattleMoney);
    // An unchanged balance must not start the count again. The first call passes, because shown_
    // has no entry yet.
    if (it != shown_.end() && it->second == money) return;
    // A debt shows as nothing left.
    const int shown = std::max(money, 0);
    // Stores the true balance, not the bounded one: a change from -5 to -3 is noticed although
    // both show as 0.
    shown_[kScoreBattleMoney] = money;
    if (!gold_) return;
    // Stops a count still under way, so that two actions do not write to the label at once. The
    // new one takes 0.2 seconds.
    gold_->stopActionByTag(kCountActionTag);
    auto count = ActionText::create(0.2f, float(shown), true);
    count->setTag(kCountActionTag);
    gold_->runAction(count);
}

void ScoresNode::on_change_lifes(int) {
    if (health_) health_->setString(toStr(ScoreCounter::shared().getMoney(kScoreLives)));
}

void ScoresNode::on_change_wave(int current, int total) {
    if (!waves_) return;
    // Endless waves have no total to count towards: the number alone.
    if (WaveGenerator::shared().isEndless()) waves_->setString(toStr(current));
    else waves_->setString(toStr(current) + "/" + toStr(total));
}
