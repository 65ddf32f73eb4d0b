#pragma once
// QuestIcon: the map's button of one open quest. It is built from the
// quest's "iconpath" layout and shows the progress; a tap opens the quest
// window (the quest's "descpath" layout) with its awards, and the window's
// "award" button hands them out ("awardlock" while the quest is not done:
// it says the award is not there yet).
//
// Macros while the icon and the window load: "quest_name", "quest_caption",
// "quest_desc", "quest_character", "quest_awardsicons" (the quest's
// strings), "done" and "needed" (the progress), "quest_progress_visible",
// "quest_complite" and "quest_notcomplite" ("yes" or "no"); for the window
// also, per award i from 0, "award_icon" + i (its picture), "award_text" + i
// (its amount) and "award_visible" + i ("yes"; "no" for the free slots up
// to kAwardSlots). The icon runs its event "complite" or "progress" once
// built, and "click" when tapped; an opened window tells the tutorial
// "quest_opendesc".
#include "framework/MacroScope.h"
#include "framework/kxMenuItem.h"
#include "quests/Quest.h"

class QuestIcon : public kxMenuItem {
public:
    static constexpr int kAwardSlots = 3;

    static eng::IntrusivePtr<QuestIcon> create(Quest* quest) { return eng::make<QuestIcon>(quest); }
    using kxMenuItem::init;
    bool init(Quest* quest);

    void click(eng::Ref* sender);
    // Asks the quest for its awards; the window closes and the quests are
    // rebuilt when they were given.
    void award(eng::Ref* sender);
    void awardLock();

    Quest* getQuest() const { return quest_.get(); }
    bool isComplite() const { return complete_; }
    MenuCallback get_callback_by_description(const std::string& name) override;

    // The picture of an award: gold, battle money or the gear's own.
    static std::string awardIcon(const QuestAward& award);

private:
    // The quest's macros for its icon or (window) its description.
    void setMacros(MacroScope& macros, bool window);

    eng::IntrusivePtr<Quest> quest_;
    bool complete_ = false;
};
