#pragma once
// MapLayer: the campaign map. A large map picture in a scroller (drag,
// wheel and pinch), one flag per level on a chain of locations with dotted
// cubic paths between them, the buttons to the other screens, and the
// launch window when a flag is tapped. It remembers the view between visits
// and plays each one-time animation (the newly reached path, a flag's
// appearance) once.
//
// "ini/mapscene/layer.xml" holds the map's nodes and its locations:
//   <layer type="layerext">
//     <children><node type="node" name="map" size="3840x2160">...</node></children>
//     <locations availabled="15">
//       <l pos="300x400" controlA="450x520" controlB="600x480"/>
//       <l pos="700x500" dependence="0"/>
//     </locations>
//     <locations_add><l pos="900x900" dependence="4"/></locations_add>
//   </layer>
// Map coordinates have y up and the origin at the map's lower left.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Sprite.h"
#include "framework/LayerExt.h"
#include "framework/ScrollMenu.h"
#include "framework/Scroller.h"
#include "framework/kxMenuItem.h"

class MapLayer : public LayerExt {
public:
    struct Location {
        uint32_t dependence = 0xFFFFFFFF;  // the level whose completion opens this one; none: its own index
        eng::Vec2 pos;
        eng::Vec2 controlA, controlB;  // the path from this location to the next
    };

    static eng::IntrusivePtr<MapLayer> create() { return eng::make<MapLayer>(); }
    bool init() override;
    ~MapLayer() override;

    bool loadXmlEntity(const std::string& name, const pugi::xml_node& element) override;
    MenuCallback get_callback_by_description(const std::string& name) override;
    bool setProperty(int number, const std::string& value) override;
    using NodeExt::setProperty;

    void onEnter() override;
    void onExit() override;

    void activateLocations();
    eng::IntrusivePtr<kxMenuItem> createFlag(int index, uint32_t dependence, const eng::Vec2& pos, bool bonus);
    // The ids of the level's challenges whose badges the player holds, in
    // the level file's order ("badge1" and "badge2" on a won flag).
    static std::vector<std::string> challengeBadges(int index);
    void buildCurve(int index, bool animate, bool reached);
    void createQuestsIcons();
    static std::vector<eng::Vec2> buildPoints(const eng::Vec2& p0, const eng::Vec2& p1, const eng::Vec2& p2,
                                              const eng::Vec2& p3);

    void cb_game(eng::Ref* sender, int index, bool bonus);
    void cb_back();
    void cb_shopgear();
    void cb_iteshop(eng::Ref* sender, const std::string& path);
    void cb_garage();
    void cb_wiki();
    void cb_showUnitInfo(eng::Ref* sender);
    void exit();
    void switchScreenMode(eng::Ref* item);
    // The screen-mode button's look for a mode.
    void showScreenMode(kxMenuItem* item, bool fullscreen);

    const std::vector<Location>& getLocations() const { return locations_; }
    ScrollMenu* getLevelMenu() const { return levelMenu_.get(); }
    Scroller* getScroller() const { return scroller_.get(); }
    ScrollMenu* getQuestsMenu() const { return questsMenu_.get(); }
    size_t getPathDotCount() const { return dots_.size(); }

private:
    static std::vector<Location> readLocations(const pugi::xml_node& element);
    void pushModal(const eng::IntrusivePtr<eng::Layer>& layer);
    void storeView();
    void clearView();

    eng::IntrusivePtr<eng::Node> map_;
    eng::IntrusivePtr<Scroller> scroller_;
    eng::IntrusivePtr<ScrollMenu> levelMenu_;
    eng::IntrusivePtr<ScrollMenu> questsMenu_;
    std::vector<Location> locations_;
    std::vector<Location> additional_;
    std::vector<eng::IntrusivePtr<eng::Sprite>> dots_;
    int available_ = -1;
    bool viewCleared_ = false;
};
