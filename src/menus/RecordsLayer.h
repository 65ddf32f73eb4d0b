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
// "achievement_" + name.
#include <string>

#include "framework/LayerExt.h"

class RecordsLayer : public LayerExt {
public:
    static eng::IntrusivePtr<RecordsLayer> create(const std::string& path) { return eng::make<RecordsLayer>(path); }
    using LayerExt::init;
    bool init(const std::string& path);

    size_t getAchievementCount() const { return shown_; }

private:
    size_t shown_ = 0;
};
