#pragma once
// QuestTask: one goal of a quest, built by the factory from a "task"
// element of the quest's file and read from that element's attributes.
// A task is complete when its progress has reached what it needs.
//   <task type="lumberjack" count="20"/>
#include <pugixml.hpp>

#include "engine/Ref.h"

class QuestTask : public eng::Ref {
public:
    virtual void load(const pugi::xml_node& node) = 0;
    // (done, needed): what the player has and what the task asks for.
    virtual void progress(int& done, int& needed) const = 0;
    virtual bool isComplite() const {
        int done = 0, needed = 0;
        progress(done, needed);
        return done >= needed;
    }
    // Runs once, when the quest first becomes active.
    virtual void onActivate() {}
};
