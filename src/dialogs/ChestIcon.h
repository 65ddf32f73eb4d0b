#pragma once
// ChestIcon: a treasure chest that a killed creep drops on the battlefield.
// It holds one reward drawn from "ini/chest.xml" by the candidates'
// probabilities, flies a little way inside the map's edges, and gives the
// reward once when the player opens it (the callback "open"). Where chests
// fall and what they hold is the screen's own, cosmetic draw: the battle's
// generator never sees it, so a battle with chests plays as the simulator's.
//   <chest>
//     <awards>
//       <award type="award" probability="3" gold="25"/>
//       <award type="awardgear" probability="1" name="rate" level="2"/>
//     </awards>
//   </chest>
// While "ini/layers/chests/chest_icon.xml" loads, the macros tell it the
// reward: "awardtype_scores" / "awardtype_gear" ("true" or "false"), with
// "money_count", "money_type" ("@" gold, "&" battle money) and
// "money_icon", or "gear_name" and "gear_level"; "to_pos_x" and "to_pos_y"
// are where the chest flies to (map points at least 100 from each edge).
// The layout's events: "appearance" (run at once) and "open".
//
// The battle screen drops one with
//   gameLayer->addChild(ChestIcon::create(creep->getPosition(), getGameArea()));
#include <optional>

#include "engine/Menu.h"
#include "framework/MacroScope.h"
#include "framework/NodeExt.h"
#include "quests/QuestAward.h"

class ChestIcon : public eng::Menu, public NodeExt {
public:
    // `area` is the battle map's size; by default the visible size.
    static eng::IntrusivePtr<ChestIcon> create(const eng::Vec2& position, std::optional<eng::Size> area = {}) {
        return eng::make<ChestIcon>(position, area);
    }
    using eng::Menu::init;
    bool init(const eng::Vec2& position, std::optional<eng::Size> area);

    // Draws the reward (from the cosmetic generator, as the drop is) and
    // sets the macros that describe it in `macros`.
    void createAward(MacroScope& macros);
    // Takes the reward, then runs the layout's event "open".
    void open();
    // Gives the reward once. Gear needs room in the inventory; without it
    // the offer of more cells comes up and the gear is lost.
    void get();

    QuestAward* getAward() const { return award_.get(); }
    // Where the chest flies to.
    static eng::Vec2 targetPosition(const eng::Vec2& position, const eng::Size& area);

    MenuCallback get_callback_by_description(const std::string& name) override;

private:
    eng::IntrusivePtr<QuestAward> award_;
};
