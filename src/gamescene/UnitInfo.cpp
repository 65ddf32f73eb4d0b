/*
 * Builds a unit's info button from a shared layout; a tap loads the page whose path init stored,
 * pushes it on the running scene, plays the button's exit and has the battle layer move the icons.
 */
#include "gamescene/UnitInfo.h"

#include "framework/SmartScene.h"
#include "engine/Director.h"
#include "framework/xmlLoader.h"
#include "gamescene/GameLayer.h"

eng::IntrusivePtr<UnitInfo> UnitInfo::create(const std::string& unitName) {
    eng::IntrusivePtr<UnitInfo> icon(new UnitInfo());
    if (!icon->init(unitName)) return nullptr;
    return icon;
}

bool UnitInfo::init(const std::string& unitName) {
    if (!eng::Menu::init() || !NodeExt::init()) return false;
    setName("unitinfo");
    page_ = "ini/unitinfo/" + unitName + ".xml";
    NodeExt::load("ini/unitinfo", "unitinfoicon.xml");
    return true;
}

MenuCallback UnitInfo::get_callback_by_description(const std::string& name) {
    if (name == "showinfo") return [this](eng::Ref* s) { cb_click(s); };
    return nullptr;
}

void UnitInfo::cb_click(eng::Ref*) {
    // The exit event may remove the button from its parent, and this is still passed to
    // moveUnitInfoIcons afterwards, so a reference is held until the end.
    eng::IntrusivePtr<UnitInfo> self(this);
    auto page = eng::dynamicPointerCast<eng::Layer>(xmlLoader::load_node(page_));
    auto* scene = dynamic_cast<SmartScene*>(eng::Director::getInstance().getRunningScene());
    if (page && scene) scene->pushLayer(page, true);
    disappearance();
    if (GameLayer* layer = GameLayer::getInstance()) layer->moveUnitInfoIcons(this);
}
