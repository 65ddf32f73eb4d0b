#pragma once
// DailyAwardButton: the map's daily award button ("menu/dailyaward" of the
// map layer) and its label "due": the time left until the next award
// ("In 5:12:09"), or that one is ready. The button shows once the map's
// lesson about the award ("tutorialmap_quest_1") has opened; a tap opens
// the award when it is due, otherwise a note names the next award and when
// it comes. When that lesson is closed on the map, the award it spoke of
// is offered at once, not only at the next visit.
#include <string>

#include "engine/Node.h"

class DailyAwardButton : public eng::Node {
public:
    static constexpr const char* kNodeName = "dailyawardbutton";

    // "5:12:09" for 18 729 s.
    static std::string formatTime(long long seconds);
    // The label's text now, in the current language.
    static std::string dueText();

    void onEnter() override;
    void onExit() override;
    // Shows the button and its time as they are now; offers the award once
    // its lesson is over.
    void refresh();
    void tap();

private:
    bool offered_ = false;
};
