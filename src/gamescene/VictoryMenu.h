#pragma once
// VictoryMenu: the window at a level's end, "ini/gamescene/victory.xml"
// after a win and "defeat.xml" after a loss. It shows the stars and counts
// the gold award up, hands out gear (fixed awards in the first two windows
// ever opened, then one roll per star) into the inventory, and asks once to
// expand a full inventory before it can be left. It also lists every tower
// of the battle with its damage and kills.
//
// While the layout loads, award slot i (1 to 3) has the macros "gear"+i
// (kind), "level"+i and "gearvisible"+i ("yes" for a slot with an award):
//   <node type="sprite" name="gear1" image="images::inventory/gear/##gear1####level1##.png"
//         visible="##gearvisible1##"/>
//   <node type="menu" name="menu"><children>
//     <node type="menuitem" name="close"/> <node type="menuitem" name="restart"/>
//     <node type="menuitem" name="info1" callback="info1"/> ...
//   </children></node>
//   <node name="star2"/> <node type="text" name="score/value"/> <node name="towers"/>
// Events: "run", then "stars0" ... "stars3". The tower rows are built from
// "ini/gamescene/towerrow.xml" with the macros "tower_name", "tower_icon",
// "tower_level", "tower_damage" and "tower_kills", one below the other in
// the node "towers". An endless level ends in "endless.xml" instead: its
// "title" tells the waves survived and its "best" the best so far or a new
// best. A won challenge ends in "challenge.xml": its "title" names the
// challenge ("Challenge won: No selling") and "badge/text" says whether its
// badge is new.
#include <string>
#include <utility>
#include <vector>

#include "battle/FinishLevelParams.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/Layer.h"
#include "framework/NodeExt.h"

class DialogConfirm;

class VictoryMenu : public eng::Layer, public NodeExt {
public:
    enum Action { kNone = 0, kRestart = 1, kClose = 2 };
    using Award = std::pair<std::string, int>;  // gear kind, level

    static eng::IntrusivePtr<VictoryMenu> create(bool won, int gold, int stars);
    ~VictoryMenu() override;

    using eng::Layer::init;
    bool init(bool won, int gold, int stars);
    MenuCallback get_callback_by_description(const std::string& name) override;

    void generateAward(int stars);
    void gearMove();
    void checkGears();
    bool isSpaceExist() const;
    // Before the window may be left: true when it may go now.
    bool gearPrepare();
    bool expandInventoryAnswer(int answer);

    void cb_close(eng::Ref* sender);
    void cb_restart(eng::Ref* sender);
    void cb_info(eng::Ref* sender, int index);
    // The battle's replay: watched at once, or kept under a name of its own.
    void cb_watchReplay(eng::Ref* sender);
    void cb_saveReplay(eng::Ref* sender);
    void onKeyReleased(eng::KeyCode key, eng::Event* event);
    // The window is shrunk again to fit the new screen.
    void onScreenSizeChanged(const eng::Size& from, const eng::Size& to) override;

    const std::vector<Award>& getShownAwards() const { return shown_; }
    const std::vector<Award>& getAwards() const { return awards_; }
    DialogConfirm* getExpansionDialog() const { return dialog_.get(); }

private:
    void leave();
    void showEndlessResult(const FinishLevelParams& finish);
    // A won challenge: its name in the title, the badge line below the stars.
    void showChallengeResult(const FinishLevelParams& finish);
    void fillTowerTable();
    // Shrinks the window when it is larger than the screen.
    void fitToScreen();

    std::vector<Award> shown_;
    std::vector<Award> awards_;
    int pending_ = kNone;
    eng::IntrusivePtr<DialogConfirm> dialog_;
    bool asked_ = false;
    eng::IntrusivePtr<eng::EventListenerKeyboard> keys_;
};
