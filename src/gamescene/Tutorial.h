#pragma once
// Tutorial: one open tutorial, a layer built from its layout file by the
// tutorial manager. Its attributes attach it to the screen and set up the
// lesson, applied in the order they are written:
//   <tutorial parent="gamelayer/interface" autopos="gamelayer/interface/waveicon"
//             pos="60x0" closebytap="no" minsilver="120" nexttutorial="level0_upgrade">
//     <children>... a pointing hand, a bubble with its text ...</children>
//     <events><e name="onexit">...</e></events>
//   </tutorial>
// Paths are node paths from the running scene. "parent" adds the layer to
// that node; "asblockinglayer" pushes it onto the scene as a modal group;
// "autopos" and "pos" move it by that node's position and by a point.
// "closebytap" makes the next tap close it; "blockgamelayer", "wavespause",
// "excludetower" and "unexcludetower" act on the battle; "minsilver" raises
// the battle money to at least the amount; "addgears" gives gear
// ("name:count,..."); "shopgift" is kept for the shop.
// Its menu items may use the callbacks "select_end1" and "select_end2".
// A child named "bubble" stays whole on the screen: wherever the tutorial
// is attached (a menu that moves, a place near an edge), the bubble is
// moved from its layout position only as far as it must.
#include <string>

#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Layer.h"
#include "framework/NodeExt.h"

class Tutorial : public eng::Layer, public NodeExt {
public:
    // Property numbers of the attributes above ("pos" keeps the loader's).
    enum Property {
        kAutoPos = 92,
        kParent = 93,
        kAsBlockingLayer = 94,
        kCloseByTap = 95,
        kNextTutorial = 96,
        kShopGift = 97,
        kBlockGameLayer = 98,
        kExcludeTower = 99,
        kUnexcludeTower = 100,
        kAddGold = 101,
        kMinSilver = 102,
        kWavesPause = 103,
        kAddGears = 104,
    };
    // Books the names above in the loader's property table.
    static void bookProperties();

    static eng::IntrusivePtr<Tutorial> create() { return eng::make<Tutorial>(); }
    bool init() override;
    void onEnter() override;
    void update(float dt) override;

    using NodeExt::setProperty;
    bool setProperty(int number, const std::string& value) override;
    MenuCallback get_callback_by_description(const std::string& name) override;

    bool touchBegan(eng::Touch* touch, eng::Event* event);
    void touchEnded(eng::Touch* touch, eng::Event* event);
    // The player chose an ending of the story.
    void cb_selectEnd(eng::Ref* sender, int n);

    const std::string& getNextTutorial() const { return next_; }
    bool isClosedByTap() const { return tapListener_ != nullptr; }

private:
    void attachTo(eng::Node* parent);
    void pushAsBlockingLayer();
    void setCloseByTap(bool on);
    void keepBubbleOnScreen();

    std::string next_;
    // The bubble's position as the layout wrote it (set on first sight).
    eng::Vec2 bubbleHome_;
    bool bubbleHomeKnown_ = false;
    eng::IntrusivePtr<eng::EventListenerTouchOneByOne> tapListener_;
};
