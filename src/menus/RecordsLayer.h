#pragma once
// RecordsLayer: the records page of the map: the best record total the
// board has submitted and every achievement with its progress, a tick on
// those unlocked. The desktop keeps both in the save (LocalGameServices).
// "ini/layers/records.xml" has the label "record", the label "endless" (the
// most waves survived on the endless level 100) and the scroll menu
// "achievements"; each achievement is a "ini/layers/records_item.xml" item
// built with the macros "achievement_name", "achievement_icon",
// "achievement_progress" ("3 / 25"), "achievement_done" and
// "achievement_notdone" ("yes"/"no") and "achievement_award" (its gold). Its caption is the text
// "achievement_" + name. The node "badges" gets one
// "ini/layers/records_badges.xml" plate per campaign level with challenges,
// side by side, built with the macros "level_number" and, per challenge n
// (1, 2), "badge_won"+n and "badge_open"+n ("yes"/"no").
#include <string>

#include "framework/LayerExt.h"

class RecordsLayer : public LayerExt {
public:
    static eng::IntrusivePtr<RecordsLayer> create(const std::string& path) { return eng::make<RecordsLayer>(path); }
    using LayerExt::init;
    bool init(const std::string& path);

    size_t getAchievementCount() const { return shown_; }
    size_t getBadgePlateCount() const { return plates_; }

    // The distance between the centres of two badge plates.
    static constexpr float kBadgePlateStep = 72;

private:
    void showBadges();

    size_t shown_ = 0;
    size_t plates_ = 0;
};
