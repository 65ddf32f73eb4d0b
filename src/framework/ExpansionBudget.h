#pragma once
// ExpansionBudget: how many look-ups one expansion of a text may make, for
// the layout macros and the keys of the language tables alike. Values that
// each name several further ones would otherwise grow the text exponentially
// with the nesting; once the budget is spent the rest stays as written.
class ExpansionBudget {
public:
    static constexpr int kLookups = 4096;

    // Takes one look-up; false when none is left.
    bool spend() {
        if (left_ <= 0) return false;
        --left_;
        return true;
    }

private:
    int left_ = kLookups;
};
