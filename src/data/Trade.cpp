/*
 * Collects a trade's terms through chained setters, then settles it against the shared
 * ScoreCounter. The setters only record; run() asks check() first, and that verdict decides
 * whether take(), the give step and the after steps happen. A broken rule outranks a short wallet
 * in the answer.
 */
#include "data/Trade.h"

#include "data/ScoreCounter.h"

Trade::Trade(Direction direction, int kind, int amount, bool save)
    : direction_(direction), kind_(kind), amount_(amount), save_(save) {}

Trade Trade::buy(int kind, int amount, bool save) { return Trade(Direction::Buy, kind, amount, save); }

Trade Trade::pay(int kind, int amount, bool save) { return Trade(Direction::Pay, kind, amount, save); }

Trade Trade::gift() { return Trade(Direction::Gift, 0, 0, false); }

Trade& Trade::require(bool met, TradeRefusal otherwise) {
    // Later broken rules leave the first refusal standing, so the order of require() calls decides
    // which reason is reported.
    if (!met && broken_ == TradeRefusal::None) broken_ = otherwise;
    return *this;
}

// Without this rule a purchase priced 0 passes with an empty wallet, because 0 < 0 is false.
Trade& Trade::pricedAbove0() { return require(amount_ > 0, TradeRefusal::NotForSale); }

Trade& Trade::give(std::function<bool()> step) {
    give_ = std::move(step);
    return *this;
}

Trade& Trade::after(std::function<void()> step) {
    after_.push_back(std::move(step));
    return *this;
}

Trade& Trade::giveFirst() {
    giveFirst_ = true;
    return *this;
}

TradeAnswer Trade::check() const {
    const int cost = direction_ == Direction::Gift ? 0 : amount_;
    if (broken_ != TradeRefusal::None) return {broken_, cost};
    if (direction_ == Direction::Buy && ScoreCounter::shared().getMoney(kind_) < amount_)
        return {TradeRefusal::NotEnoughMoney, cost};
    return {TradeRefusal::None, cost};
}

void Trade::take() const {
    ScoreCounter& counter = ScoreCounter::shared();
    if (direction_ == Direction::Buy) counter.subMoney(kind_, amount_, save_);
    if (direction_ == Direction::Pay) counter.addMoney(kind_, amount_, save_);
}

void Trade::refund() const {
    ScoreCounter& counter = ScoreCounter::shared();
    if (direction_ == Direction::Buy) counter.addMoney(kind_, amount_, save_);
    if (direction_ == Direction::Pay) counter.subMoney(kind_, amount_, save_);
}

TradeAnswer Trade::run() {
    TradeAnswer answer = check();
    if (!answer) return answer;
    if (giveFirst_) {
        // Nothing has been taken yet, so a failed step needs no refund.
        if (give_ && !give_()) return {TradeRefusal::Declined, answer.cost};
        take();
    } else {
        take();
        if (give_ && !give_()) {
            refund();
            return {TradeRefusal::Declined, answer.cost};
        }
    }
    // Reached only on success, so a declined trade runs none of these steps.
    for (const auto& step : after_) step();
    return answer;
}
