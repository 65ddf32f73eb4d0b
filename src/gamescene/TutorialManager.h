#pragma once
// TutorialManager: teaches the game through data. The screens only report
// named moments (dispatch("level_start_0"), see TutorialEvents.h); the file
// "ini/tutorial/tutorials.xml" says which moment opens which tutorial and
// which moment closes it:
//   <tutorials>
//     <data>
//       <list>
//         <level0_build filename="ini/tutorial/level0_build.xml"/>
//         <level0_wave filename="ini/tutorial/level0_wave.xml" after="level0_build" count="1"/>
//         <story_end filename="ini/tutorial/story_end.xml" forced="yes" dispatched="##PLATFORM_PC##"/>
//       </list>
//       <events>
//         <run><level_start_0 value="level0_build"/></run>
//         <close><level_buildtower value="level0_build"/></close>
//       </events>
//     </data>
//   </tutorials>
// A rule's element name is the moment. At most one tutorial is open; while
// it is, moments open nothing, and a close rule may close it and let the
// same moment open the next one. How often each tutorial was shown is kept
// in the user data ("tutorial" + name: +1 when it opens, +1 when it closes),
// so it shows "count" times per player, across restarts of the game, and a
// tutorial opened but never closed shows once more. "after" names a
// tutorial that must have been opened before. With "usetutorial" off only
// forced tutorials open.
#include <cstdint>
#include <map>
#include <pugixml.hpp>
#include <string>

#include "framework/ParamCollection.h"
#include "framework/Singlton.h"
#include "gamescene/Tutorial.h"

class GearStock;

class TutorialManager : public Singlton<TutorialManager> {
    friend class Singlton<TutorialManager>;

public:
    struct TutorialInfo {
        std::string filename;
        std::string after;
        int32_t limit = 2;  // twice "count": an opening and a closing each
        bool forced = false;
    };
    using Rules = std::multimap<std::string, std::string>;

    // True when this call opened a tutorial or closed the open one. The
    // parameters are not read.
    bool dispatch(const std::string& event, const ParamCollection& params = ParamCollection());
    // While quiet (a replay being watched), no event opens or closes a
    // lesson or counts towards one.
    void setQuiet(bool quiet) { quiet_ = quiet; }
    bool open(const std::string& name);
    // True when the tutorial named a next tutorial (opened or not).
    bool close(Tutorial* tutorial);
    bool checkOpening(const std::string& name) const;
    // Closes the open tutorial and reads the file again (a restarted
    // battle, cleared progress).
    void recreate();

    void load();
    void loadList(const pugi::xml_node& element);
    void loadEvents(const pugi::xml_node& element, Rules& table);

    Tutorial* getCurrent() const { return current_.get(); }
    const std::map<std::string, TutorialInfo>& getTutorials() const { return tutorials_; }
    const Rules& getRunRules() const { return run_; }

    // Where "addgears" puts its gear; null gives nothing.
    void setGearStock(GearStock* stock) { gearStock_ = stock; }
    GearStock* getGearStock() const { return gearStock_; }

private:
    TutorialManager();
    ~TutorialManager() override = default;
    void onCreate() override;

    static int count(const std::string& name);
    static void setCount(const std::string& name, int value);

    eng::IntrusivePtr<Tutorial> current_;
    std::map<std::string, TutorialInfo> tutorials_;
    Rules run_;
    Rules close_;
    GearStock* gearStock_ = nullptr;
    bool quiet_ = false;
};
