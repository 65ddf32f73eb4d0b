#pragma once
// ScoreLayer: the strip that shows the player's gold, fuel and time counter
// and follows their changes live (the score counter's kinds 1, 3 and 4).
// Its layout names the labels "valuegold", "valuefuel" and "valuetime"; any
// of them may be missing. The gold counts to each new value in 0.5 s.
//   <scores type="layer" pos="righttop:-520x-80">
//     <children>
//       <node type="sprite" image="images::gamescene/icon_gold.png" pos="0x0"/>
//       <node type="text" name="valuegold" font="fonts/bold_36.fnt" pos="50x0"/>
//     </children>
//     <paramcollection><goldprefix value=""/></paramcollection>
//   </scores>
// The gold shows with the prefix "@" unless the layout's parameter
// "goldprefix" says otherwise (a layout with a gold picture needs none).
#include <string>
#include <vector>

#include "engine/Label.h"
#include "engine/Layer.h"
#include "framework/NodeExt.h"
#include "framework/ObserverSubscription.h"

class ScoreLayer : public eng::Layer, public NodeExt {
public:
    static constexpr int kGoldActionTag = 1;

    static eng::IntrusivePtr<ScoreLayer> create(const std::string& path);
    ScoreLayer();
    bool init(const std::string& path);

    void change_real(int gold);
    void change_fuel(int fuel);
    void change_time(int seconds);

    // The time counter's text: "1m 15s", "5s", "" for 0.
    static std::string timeText(int seconds);

    // The layout's buttons reach nothing here.
    MenuCallback get_callback_by_description(const std::string&) override { return nullptr; }

private:
    // The counters this listens to; dropped with it.
    std::vector<ObserverSubscription> listeners_;
    eng::Label* label(const std::string& name);

    int shownGold_ = 0;
    int fuel_ = 0;
    int time_ = 0;
    eng::IntrusivePtr<eng::Label> gold_, fuelLabel_, timeLabel_;
};
