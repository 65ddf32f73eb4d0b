#pragma once
// TitleLayer: the title screen. It shows the title layout, loads the
// textures and atlases the rest of the game needs behind a loading bar and
// then pushes the campaign map by itself. Menu items whose callback is
// "userprofile:NAME" switch the player data to that profile ("" is profile
// 1) and open the map; they sit in the menu the layout's element
// "profiles" describes, built once loading is done (its pictures come with
// the atlases), and their child "current" marks the profile in use.
// When the player comes back from the map (its back button), and at start
// once a profile was ever chosen, the title waits: a profile's button picks
// it, a tap elsewhere, Space or Enter opens the map with the one in use, the
// back key asks to quit.
//
// The layout ("ini/titlescene/<language>/layer_short.xml", else
// "ini/titlescene/layer_short.xml"):
//   <layer type="layerext">
//     <resources>
//       <textures><t path="images/map/campaign.jpg"/></textures>
//       <atlases><a path="images/images.plist" name="images"/></atlases>
//     </resources>
//     <paramcollection><loadbar_pos value="960x140"/></paramcollection>
//     <children><node type="sprite" name="progressbarbg" visible="no" .../></children>
//   </layer>
#include <string>
#include <utility>
#include <vector>

#include "engine/Layer.h"
#include "framework/NodeExt.h"

class TitleLayer : public eng::Layer, public NodeExt {
public:
    static eng::IntrusivePtr<TitleLayer> create() { return eng::make<TitleLayer>(); }
    bool init() override;
    void onEnter() override;

    bool loadXmlEntity(const std::string& name, const pugi::xml_node& element) override;
    MenuCallback get_callback_by_description(const std::string& name) override;

    void loadResource();
    void disappearance();
    void pushMap();
    void setProfile(const std::string& name);

    static std::string layoutPath();
    // Shown again after the map was left: waiting for the player.
    bool isWaiting() const { return waiting_; }

private:
    void listen();
    void showWaiting();
    void showProfiles();
    void markProfile();
    bool isOverProfiles(const eng::Vec2& location) const;
    void askToQuit();
    // Nothing but the title itself is open (no exit question on top).
    bool isFront() const;

    std::vector<std::pair<std::string, std::string>> atlases_;
    std::vector<std::string> textures_;
    pugi::xml_document profilesLayout_;
    bool mapShown_ = false;
    bool waiting_ = false;
};
