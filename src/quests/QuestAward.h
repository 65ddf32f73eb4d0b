#pragma once
// QuestAward ("award"): gold for a quest or a chest. The element's
// "crystal", "gold" and "silver" (macros allowed) are read as integers and
// doubled; crystals and gold are both the persistent gold (score kind 1),
// silver is battle money (kind 0).
//   <award type="award" gold="50"/>          pays 100 gold
//   <award type="award" silver="##bonus##"/>
// Subclasses give other things (QuestAwardGear).
#include <string>

#include <pugixml.hpp>

#include "engine/Ref.h"

class QuestAward : public eng::Ref {
public:
    // What getAwardType() tells the screens.
    static constexpr int kSilver = 0;
    static constexpr int kGold = 1;
    static constexpr int kGear = 2;

    static eng::IntrusivePtr<QuestAward> create() { return eng::make<QuestAward>(); }
    virtual bool init() { return true; }

    virtual void load(const pugi::xml_node& node);
    // Whether apply() can give the award now; a quest gives none of its
    // awards until all of them can be given.
    virtual bool canApply() const { return true; }
    // Gives the award; false when it could not be given.
    virtual bool apply();
    // The amount shown: the gold (crystals and gold), else the silver.
    virtual int getValue() const;
    virtual int getAwardType() const;

private:
    int crystal_ = 0;
    int silver_ = 0;
};
