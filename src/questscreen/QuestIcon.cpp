/*
 * Builds the map button of a quest and opens its window, both from layouts filled in through
 * macros. init() and click() call the quest's isComplite() before setMacros(), because that call
 * refreshes the sums the macros show. The window's buttons come back to this icon through
 * get_callback_by_description(). A successful award() closes the window and has QuestManager
 * rebuild its quests.
 */
#include "questscreen/QuestIcon.h"

#include "framework/SmartScene.h"
#include "engine/Director.h"
#include "framework/LayerExt.h"
#include "framework/MacroScope.h"
#include "framework/ValueConvert.h"
#include "framework/xmlLoader.h"
#include "gamescene/TutorialEvents.h"
#include "gamescene/TutorialManager.h"
#include "inventoryscreen/GearIcon.h"
#include "dialogs/DialogConfirm.h"
#include "quests/QuestAwardGear.h"
#include "quests/QuestManager.h"

namespace {


// Null also when the running scene is of another class; click() and awardLock() then open no
// window.
SmartScene* runningScene() { return dynamic_cast<SmartScene*>(eng::Director::getInstance().getRunningScene()); }

// The layer of the scene that holds the node.
eng::Node* windowOf(eng::Node* node) {
    while (node && node->getParent() && !dynamic_cast<eng::Scene*>(node->getParent())) node = node->getParent();
    // Without a scene above it, the topmost ancestor is returned; null stays null.
    return node;
}

}  // namespace

// Gear is told by its class, since its picture needs a name and a level. Level 0 takes the picture
// of level 1, the level it is given as.
std::string QuestIcon::awardIcon(const QuestAward& award) {
    if (auto* gear = dynamic_cast<const QuestAwardGear*>(&award))
        return GearIcon::picture(gear->getGearName(), std::max(1, gear->getGearLevel()));
    return award.getAwardType() == QuestAward::kGold ? "images::icon_gold.png" : "images::icon_crystal.png";
}

bool QuestIcon::init(Quest* quest) {
    if (!quest || !kxMenuItem::init()) return false;
    quest_ = quest;
    setName(quest->getName());
    setCallback([this](eng::Ref* sender) { click(sender); });
    complete_ = quest_->isComplite();
    {
        MacroScope macros;
        setMacros(macros, false);
        NodeExt::load(quest_->getIconPath());
    }
    runEvent(complete_ ? "complite" : "progress");
    return true;
}

void QuestIcon::setMacros(MacroScope& macros, bool window) {
    const Quest& quest = *quest_;
    macros.set("quest_name", quest.getName());
    macros.set("quest_caption", quest.getCaption());
    macros.set("quest_desc", quest.getDescription());
    macros.set("quest_character", quest.getCharacter());
    macros.set("quest_awardsicons", quest.getAwardIcons());
    // Capped for display: 12 done of 10 needed reads as 10 of 10.
    macros.set("done", toStr(std::min(quest.getProgressComplite(), quest.getProgressNeccessary())));
    macros.set("needed", toStr(quest.getProgressNeccessary()));
    macros.set("quest_progress_visible", toStr(quest.getIsShowProgress() && !complete_));
    macros.set("quest_complite", toStr(complete_));
    macros.set("quest_notcomplite", toStr(!complete_));
    if (!window) return;
    // Unused slots get macros too, so a layout with three slots finds each one set: with one
    // award, slots 1 and 2 are marked not visible. Five awards set slots 0 to 4.
    const int slots = std::max(kAwardSlots, int(quest.getAwardsCount()));
    for (int i = 0; i < slots; ++i) {
        const QuestAward* award = quest.getAward(size_t(i));
        macros.set("award_icon" + toStr(i), award ? awardIcon(*award) : std::string("images::icon_gold.png"));
        macros.set("award_text" + toStr(i), award ? toStr(award->getValue()) : std::string());
        macros.set("award_visible" + toStr(i), toStr(award != nullptr));
    }
}

void QuestIcon::click(eng::Ref*) {
    runEvent("click");
    SmartScene* scene = runningScene();
    if (!scene || !quest_) return;
    // Progress may have moved since the icon was built, so the state is taken anew for the window.
    complete_ = quest_->isComplite();
    eng::IntrusivePtr<eng::Layer> window;
    if (xmlLoader::getDoc(quest_->getDescriptionPath())->document_element()) {
        MacroScope macros;
        setMacros(macros, true);
        // Booked for this load alone, so that the layout's "award" and "awardlock" can be resolved
        // by this icon; the booking must be undone before anything else is loaded.
        xmlLoader::bookDirectory(this);
        window = eng::dynamicPointerCast<eng::Layer>(xmlLoader::load_node(quest_->getDescriptionPath()));
        xmlLoader::unbookDirectory();
    }
    // Reached when the quest's layout has no root and also when what it loads is not a Layer.
    if (!window) window = eng::dynamicPointerCast<eng::Layer>(xmlLoader::load_node("ini/dialogs/error_filenotfound.xml"));
    if (window) scene->pushLayer(window, true);
    // A lesson about quests may open over the window, or close with it.
    TutorialManager::shared().dispatch(EventQuestOpenDescription);
}

void QuestIcon::award(eng::Ref* sender) {
    // Closing the window and rebuilding the quests may release other references to the icon; this
    // one keeps it alive until the method ends.
    eng::IntrusivePtr<QuestIcon> self(this);
    auto* button = dynamic_cast<kxMenuItem*>(sender);
    // Disabled before the quest is asked and left so after success; only a refusal enables it
    // again.
    if (button) button->setEnabled(false);
    if (!quest_ || !quest_->award()) {
        // Room can be made and the award asked for again.
        if (button) button->setEnabled(true);
        return;
    }
    if (auto* window = dynamic_cast<LayerExt*>(windowOf(button))) window->disappearance(true);
    QuestManager::shared().dispatch();
}

void QuestIcon::awardLock() {
    if (SmartScene* scene = runningScene())
        scene->pushLayer(DialogConfirm::create("ini/dialogs/dialog_awardlock.xml", "dialog_awardlock", false), true);
}

MenuCallback QuestIcon::get_callback_by_description(const std::string& name) {
    // The callbacks share ownership of the icon, so a button in the window can still use it if the
    // map has dropped it meanwhile.
    eng::IntrusivePtr<QuestIcon> self(this);
    if (name == "award") return [self](eng::Ref* sender) { self->award(sender); };
    if (name == "awardlock") return [self](eng::Ref*) { self->awardLock(); };
    return NodeExt::get_callback_by_description(name);
}
