#pragma once
// TowerDescriptionPanel: the description panel of both tower menus, the
// menu's child "desc" with the texts "name", "text", "dmg", "rng" and
// "spd", filled for a tower family at a level from the towers' catalogue.
#include <string>

#include "engine/Node.h"
#include "framework/Text.h"

struct TowerDescriptionPanel {
    eng::IntrusivePtr<eng::Node> node;
    eng::IntrusivePtr<Text> name, text, dmg, rng, spd;

    void bind(eng::Node* menu);
    void show(const std::string& family, unsigned level) const;
    // Puts the panel on the side of the menu that faces the middle of the
    // screen.
    void placeBeside(eng::Node* menu) const;
    void setVisible(bool visible) const {
        if (node) node->setVisible(visible);
    }
};

