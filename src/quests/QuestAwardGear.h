#pragma once
// QuestAwardGear ("awardgear"): gear items for a quest or a chest, "count"
// equal items (default 1) of a kind at a level (default 0, given as 1).
//   <award type="awardgear" name="radius" level="3" count="2"/>
// Equal idle items share a cell, so the award needs one free cell unless
// the inventory already holds an equal idle item. Without room it offers
// more cells (the inventory's expansion question) and gives nothing.
#include <string>

#include "quests/QuestAward.h"

class QuestAwardGear : public QuestAward {
public:
    static eng::IntrusivePtr<QuestAwardGear> create() { return eng::make<QuestAwardGear>(); }

    void load(const pugi::xml_node& node) override;
    bool canApply() const override;
    bool apply() override;
    int getValue() const override { return count_; }
    int getAwardType() const override { return kGear; }

    const std::string& getGearName() const { return name_; }
    int getGearLevel() const { return level_; }
    int getCount() const { return count_; }

private:
    std::string name_;
    int level_ = 0;
    int count_ = 1;
};
