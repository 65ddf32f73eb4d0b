#pragma once
// AchievementAwards: pays the gold an achievement promises ("award" in
// "ini/achievements.xml") once, when it is reached. The gold goes to the
// score counter's gold (kind 1, saved); the user data key
// "achievement_paid_" + name records the payment, so neither reaching the
// target again nor a restart pays twice. A save whose achievements were
// reached before awards were paid gets them at the next payReached().
#include <string>

class AchievementAwards {
public:
    // The gold paid now: the award of a reached, unpaid achievement; 0 when
    // it is unknown, not reached, already paid or promises nothing.
    static int pay(const std::string& name);
    static bool isPaid(const std::string& name);
    // Pays every reached, unpaid achievement; the total paid.
    static int payReached();
    // "Achievement unlocked: Builder! +50 gold" in the current language.
    static std::string note(const std::string& name, int gold);
};
