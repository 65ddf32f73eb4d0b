#include "gamescene/TowerDescriptionPanel.h"

#include <cmath>

#include "data/kxTowersInfo.h"
#include "engine/Director.h"
#include "framework/Language.h"
#include "framework/ValueConvert.h"

namespace {

// The text key of the catalogue's description of a tower, else family +
// "_desc": a key, so the panel follows a change of language.
std::string towerDescription(const std::string& family) {
    const std::string key = kxTowersInfo::shared().getDescKey(family);
    return key.empty() ? family + "_desc" : key;
}

// A localised text that follows a change of language, and a plain number.
void showText(Text* label, const std::string& key) {
    // The label is null when the layout lacks that child or it is not a Text, because bind uses
    // dynamic_cast.
    if (!label) return;
    label->setSourceString(key);
    label->setString(Language::shared().string(key));
}

void showNumber(Text* label, int number) {
    if (!label) return;
    label->useLocation(false);
    label->setString(toStr(number));
}

}  // namespace

void TowerDescriptionPanel::bind(eng::Node* menu) {
    node = menu ? menu->getChildByName("desc") : nullptr;
    if (!node) return;
    name = dynamic_cast<Text*>(node->getChildByName("name"));
    text = dynamic_cast<Text*>(node->getChildByName("text"));
    dmg = dynamic_cast<Text*>(node->getChildByName("dmg"));
    rng = dynamic_cast<Text*>(node->getChildByName("rng"));
    spd = dynamic_cast<Text*>(node->getChildByName("spd"));
}

void TowerDescriptionPanel::show(const std::string& family, unsigned level) const {
    auto& info = kxTowersInfo::shared();
    showText(name.get(), family + "_name");
    showNumber(dmg.get(), info.get_dmg(family, level));
    showNumber(rng.get(), info.get_rng(family, level));
    showNumber(spd.get(), info.get_spd(family, level));
    showText(text.get(), towerDescription(family));
}

void TowerDescriptionPanel::placeBeside(eng::Node* menu) const {
    eng::Node* panel = node.get();
    if (!menu || !panel) return;
    const eng::Vec2 p = panel->getPosition();
    // The menu's place on the screen decides the side.
    const eng::Vec2 onScreen = menu->getParent() ? menu->getParent()->getNodeToWorldTransform().apply(menu->getPosition())
                                                 : menu->getPosition();
    // A menu exactly on the middle line counts as left, so its panel opens to the right.
    const float half = eng::Director::getInstance().getVisibleSize().width / 2;
    if (onScreen.x > half) {
        panel->setAnchorPoint(eng::Vec2(1, 0.5f));
        // The position is relative to the menu. With a visible width of 1000 and the menu at 700,
        // a panel at x 120 goes to -120, and its right-edge anchor makes it grow leftwards. Taking
        // fabs first keeps repeated calls from flipping the side.
        panel->setPosition(-std::fabs(p.x), p.y);
    } else {
        panel->setAnchorPoint(eng::Vec2(0, 0.5f));
        panel->setPosition(std::fabs(p.x), p.y);
    }
}
