/*
 * Sells gear through buttons whose callback names carry the gear and level and whose label carries
 * the price. A press runs cb_buy(), which reads the price and pushes a confirmation dialog; the
 * dialog's answer goes to cb_buyAnswer(), which runs the trade. Gear, level and cost are captured
 * when the question opens, so the trade uses the values the player was asked about. The wheel and
 * the two scroll buttons move the same "gears" menu.
 */
#include "menus/ShopGear.h"

#include <cctype>

#include "data/ScoreCounter.h"
#include "framework/SmartScene.h"
#include "engine/Director.h"
#include "engine/EventListenerMouse.h"
#include "engine/Label.h"
#include "framework/AudioEngine.h"
#include "framework/Language.h"
#include "framework/MacroScope.h"
#include "framework/ScrollMenu.h"
#include "framework/ValueConvert.h"
#include "framework/xmlLoader.h"
#include "dialogs/DialogConfirm.h"
#include "dialogs/MenuHelpers.h"
#include "dialogs/ScoreLayer.h"
#include "inventory/GearTrades.h"
#include "inventory/InventoryGear.h"
#include "inventoryscreen/InventoryLayer.h"
#include "services/kxStatistic.h"

bool ShopGear::init() {
    if (!LayerExt::init()) return false;
    NodeExt::load("ini/layers/shopgears.xml");
    auto wheel = eng::EventListenerMouse::create();
    wheel->onMouseScroll = [this](eng::EventMouse* event) { mouseScroll(event); };
    // The listener is registered against this layer's place in the scene graph, which is what lets
    // its callback use the bare this pointer.
    eng::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(wheel, this);
    if (auto bar = ScoreLayer::create("ini/scores_shopgear.xml")) addChild(bar, 1);
    return true;
}

void ShopGear::mouseScroll(eng::EventMouse* event) {
    if (!event) return;
    const float amount = event->getScrollY();
    // Only the direction counts: amounts of 3 and 0.5 both become one step, and 0 is ignored.
    const float d = amount > 0 ? 1.0f : amount < 0 ? -1.0f : 0.0f;
    if (d == 0) return;
    if (auto* gears = dynamic_cast<ScrollMenu*>(getChildByPath("gears"))) gears->scroll(0, -d);
}

int ShopGear::getCost(eng::Ref* sender) {
    auto* node = dynamic_cast<eng::Node*>(sender);
    if (!node) return 0;
    eng::Node* normal = node->getChildByName("normal");
    auto* cost = normal ? dynamic_cast<eng::Label*>(normal->getChildByName("cost")) : nullptr;
    if (!cost) return 0;
    // The price may follow a currency sign ("@600"); it is the digits after it.
    const std::string& text = cost->getString();
    // Everything before the first digit is skipped, so "@600" gives 600. A minus sign would be
    // skipped as well, so the result is not negative for such a label.
    size_t start = 0;
    while (start < text.size() && !std::isdigit((unsigned char)text[start])) ++start;
    return strToInt(text.substr(start));
}

void ShopGear::cb_buy(eng::Ref* sender, const std::string& gear, int level) {
    const int cost = getCost(sender);
    // A button without a readable price sells nothing: it is not a gift.
    if (cost <= 0) return;
    SmartScene* scene = runningSmartScene();
    if (!scene) return;
    MacroScope macros{{"gearname", Language::shared().string("gear" + gear + "_caption", 10)},
                      {"gearlevel", toStr(level)},
                      {"cost", toStr(cost)}};
    auto dialog = DialogConfirm::create("ini/dialogs/dialog_buygear.xml", "buygear", false);
    if (dialog) {
        // The counted reference keeps the shop alive for as long as the dialog holds the listener,
        // since the answer arrives after this method has returned.
        eng::IntrusivePtr<ShopGear> self(this);
        dialog->listeners.add((long long)objectId(), [self, gear, level, cost](int answer) {
            return self->cb_buyAnswer(answer, gear, level, cost);
        });
        scene->pushLayer(dialog, true);
    }
}

bool ShopGear::cb_buyAnswer(int answer, const std::string& gear, int level, int cost) {
    // The return value tells the dialog whether it is finished: true for a refusal or a completed
    // purchase, false to leave the question open after a failed trade.
    if (answer & DialogConfirm::No) return true;
    const TradeAnswer bought = GearTrades::shopPurchase(gear, level, cost).run();
    // A full inventory is the one refusal handled here, with the offer of more cells; the others
    // just leave the question standing.
    if (bought.refusal == TradeRefusal::NoRoom) InventoryLayer::expandInventory(true);
    if (!bought) return false;
    AudioEngine::shared().playEffect("##buy_gear##");
    return true;
}

MenuCallback ShopGear::get_callback_by_description(const std::string& name) {
    if (name == "scrollup" || name == "scrolldown") {
        const float dy = name == "scrollup" ? 1.0f : -1.0f;
        return [this, dy](eng::Ref*) {
            if (auto* gears = dynamic_cast<ScrollMenu*>(getChildByPath("gears"))) gears->scroll(0, dy);
        };
    }
    // The test finds "buy" anywhere in the name, so a new callback containing those letters must
    // be handled above it.
    if (name.find("buy") != std::string::npos) {
        // "buy:" + gear + ":" + level
        const size_t first = name.find(':');
        const size_t second = first == std::string::npos ? first : name.find(':', first + 1);
        // In "buy:power:3" the colons are at 3 and 9, so five characters from position 4 give
        // "power" and the rest gives level 3. Without a second colon the length wraps to a huge
        // number, substr() takes all that remains, and the level is 0.
        const std::string gear = first == std::string::npos ? std::string() : name.substr(first + 1, second - first - 1);
        const int level = second == std::string::npos ? 0 : strToInt(name.substr(second + 1));
        return [this, gear, level](eng::Ref* sender) { cb_buy(sender, gear, level); };
    }
    return LayerExt::get_callback_by_description(name);
}
