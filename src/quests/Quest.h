#pragma once
// Quest: one optional goal of the campaign, read from its own file
// "ini/quests/" + name + ".xml": strings for its icon and window, the tasks
// (all must be complete) and the awards (given together).
//   <quest iconpath="ini/quests/icon.xml" descpath="ini/quests/window.xml"
//          caption="quest_axe_caption" desc="quest_axe_desc" character="images/quests/lumberjack.png"
//          awardsicons="" showprogress="yes">
//     <task type="lumberjack" count="10"/>
//     <award type="award" gold="100"/>
//   </quest>
// A quest is held until it opens (activated: stored, its tasks' counters
// start), then complete, then awarded. Progress lives in the user data:
// "questwacactivated", "questcomplited", "questcompliteonlevel" and
// "questawardrecieved", each followed by the quest's name.
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "quests/QuestAward.h"
#include "quests/QuestTask.h"

class Quest : public eng::Ref {
public:
    static eng::IntrusivePtr<Quest> create(const std::string& path, const std::string& name) {
        return eng::make<Quest>(path, name);
    }
    // Reads the file; a file that cannot be read gives a quest without
    // tasks or awards.
    bool init(const std::string& path, const std::string& name);

    bool isWasActivated() const;
    // Stores the activation; the first one starts the tasks' counters.
    void onActive();
    // False until activated. Sums the tasks' progress; complete when every
    // task is. The first completion is stored and reported.
    bool isComplite();
    // Gives every award, or none: true when given now or before; false when
    // the quest is not complete or an award cannot be given yet.
    bool award();
    bool isAwardRecieved() const { return awardReceived_; }

    const std::string& getName() const { return name_; }
    size_t getAwardsCount() const { return awards_.size(); }
    QuestAward* getAward(size_t index) const { return index < awards_.size() ? awards_[index].get() : nullptr; }
    int getAwardValue(size_t index) const;
    size_t getTasksCount() const { return tasks_.size(); }
    // The sums of the last isComplite().
    int getProgressComplite() const { return done_; }
    int getProgressNeccessary() const { return needed_; }

    const std::string& getCaption() const { return caption_; }
    const std::string& getDescription() const { return desc_; }
    const std::string& getIconPath() const { return iconPath_; }
    const std::string& getDescriptionPath() const { return descPath_; }
    const std::string& getAwardIcons() const { return awardsIcons_; }
    const std::string& getCharacter() const { return character_; }
    bool getIsShowProgress() const { return showProgress_; }

private:
    std::string name_;
    std::vector<eng::IntrusivePtr<QuestTask>> tasks_;
    std::vector<eng::IntrusivePtr<QuestAward>> awards_;
    std::string iconPath_, descPath_, awardsIcons_, caption_, desc_, character_;
    bool showProgress_ = true;
    bool awardReceived_ = false;
    int done_ = 0;
    int needed_ = 0;
};
