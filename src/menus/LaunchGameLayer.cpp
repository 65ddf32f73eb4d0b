/*
 * Prepares the launch of one level: it settles the mode and the challenge, shows what they mean
 * for stars and gold, and starts the loading scene. The state is level_, mode_, challenges_ and
 * chosen_; taps change mode_ or chosen_ and then call fetch, which redraws the window from them. A
 * chosen challenge goes with normal mode, so choosing one resets the mode, and the mode switch
 * first drops the challenge. startGame copies the choices and replaces the scene once the window
 * has had time to close.
 */
#include "menus/LaunchGameLayer.h"

#include "battle/ChallengeRules.h"
#include "data/ChallengeBadges.h"
#include "engine/Log.h"
#include "data/EndlessRecord.h"
#include "data/LevelPaths.h"
#include "documents/DocumentLoader.h"
#include "menus/SceneBuilder.h"
#include "data/LevelParams.h"
#include "data/LevelPaths.h"
#include "data/UserData.h"
#include "engine/CompositeActions.h"
#include "engine/Director.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/Label.h"
#include "framework/Language.h"
#include "framework/MacroScope.h"
#include "framework/Text.h"
#include "framework/ValueConvert.h"
#include "framework/kxMenuItem.h"
#include "framework/xmlLoader.h"
#include "framework/SmartScene.h"
#include "dialogs/DialogConfirm.h"
#include "dialogs/ItemShop.h"
#include "menus/LevelLoadingScene.h"
#include "dialogs/MenuHelpers.h"

bool LaunchGameLayer::init(int levelIndex) {
    if (!LayerExt::init()) return false;
    level_ = levelIndex;
    UserData& user = UserData::shared();
    // Anything but hard counts as normal, and a remembered hard mode is dropped again below when
    // this level has not opened it yet.
    mode_ = user.level_getLastLaunchMode() == kGameModeHard ? kGameModeHard : kGameModeNormal;
    if (isHardModeLocked()) mode_ = kGameModeNormal;

    // The level's own index stands in when the map file cannot be read or has no "index"
    // attribute.
    int mapIndex = level_;
    if (auto doc = xmlLoader::getDoc(levelMapFile(level_)))
        mapIndex = doc->document_element().attribute("index").as_int(level_);

    // The level's number stays for the screens that follow (and for the
    // title, which reads it again when the language changes).
    xmlLoader::macros::set("level_index", toStr(level_ + 1));
    {
        MacroScope macros{{"map_index", toStr(mapIndex)}};
        NodeExt::load("ini/layers/gamemode.xml");
    }
    // Needs the nodes of the layout, so it comes after the load.
    showBonusRule();
    if (auto doc = xmlLoader::getDoc(levelMapFile(uint64_t(std::max(level_, 0)))))
        challenges_ = ChallengeRules::offered(doc->document_element());
    // The row has two places, so of three challenges offered the last is dropped and cannot be
    // chosen.
    if (challenges_.size() > kShownChallenges) challenges_.resize(kShownChallenges);
    // Runs last, because it draws the challenge row from the list filled just above.
    fetch();
    return true;
}

// Builds "name: rule" and, for a rule with towers, adds the family names after a space, joined by
// ", ". The texts come from language keys made of the challenge's id, so a new id needs both a
// name and a rule text.
std::string LaunchGameLayer::challengeRule(const ChallengeRules& rules) {
    const Language& lang = Language::shared();
    std::string text = lang.string("challenge_name_" + rules.id) + ": " + lang.string("challenge_rule_" + rules.id);
    if (!rules.towers.empty()) {
        std::string towers;
        for (const std::string& family : rules.towers) towers += (towers.empty() ? "" : ", ") + lang.string(family + "_name");
        text += " " + towers;
    }
    return text;
}

// One star in normal mode is enough here, while hard mode asks for three.
bool LaunchGameLayer::areChallengesLocked() const {
    return UserData::shared().level_getScoresByIndex(level_, kGameModeNormal) < 1;
}

bool LaunchGameLayer::chooseChallenge(size_t n) {
    if (n >= challenges_.size() || areChallengesLocked()) return false;
    // Choosing the chosen challenge again clears the choice; choosing another one replaces it, so
    // at most one is active.
    chosen_ = chosen_ == challenges_[n].id ? std::string() : challenges_[n].id;
    // A challenge is played with the normal mode's parameters.
    if (!chosen_.empty()) mode_ = kGameModeNormal;
    // The mode may have changed too, so stars, gold and switch are redrawn along with the row.
    fetch();
    return true;
}

void LaunchGameLayer::showChallenges() {
    const bool locked = areChallengesLocked();
    for (size_t i = 0; i < kShownChallenges; ++i) {
        auto* item = dynamic_cast<kxMenuItem*>(getChildByPath("menu/challenge" + toStr(int(i + 1))));
        if (!item) continue;
        item->setVisible(i < challenges_.size());
        // A place without a challenge is only hidden; reading challenges_[i] for it would run past
        // the end of the list.
        if (i >= challenges_.size()) continue;
        const ChallengeRules& rules = challenges_[i];
        // The lock is tested first, so a locked row looks locked whatever chosen_ holds.
        const char* picture = locked                ? "images::launch/challenge_locked.png"
                              : chosen_ == rules.id ? "images::launch/challenge_chosen.png"
                                                    : "images::launch/challenge_open.png";
        item->setImageNormal(picture);
        item->setImageSelected(picture);
        // The name and badge sit on the picture and move with it.
        if (auto* text = dynamic_cast<Text*>(item->getChildByPath("normal/text"))) {
            text->useLocation(false);
            text->setString(Language::shared().string("challenge_name_" + rules.id));
        }
        if (eng::Node* badge = item->getChildByPath("normal/badge")) badge->setVisible(ChallengeBadges::has(level_, rules.id));
    }
    if (auto* rule = dynamic_cast<Text*>(getChildByName("challenge_rule"))) {
        rule->setVisible(!challenges_.empty());
        rule->useLocation(false);
        // Starts with the general hint, locked or pick; the loop below replaces it when the id of
        // a shown challenge equals chosen_.
        std::string line = Language::shared().string(locked ? "challenge_locked" : "challenge_pick");
        for (const ChallengeRules& rules : challenges_)
            if (rules.id == chosen_) line = challengeRule(rules);
        rule->setString(line);
    }
}

std::string LaunchGameLayer::bonusRule(int levelIndex) {
    auto doc = xmlLoader::getDoc(levelMapFile(uint64_t(std::max(levelIndex, 0))));
    // Without a document the node is empty, and so are the children asked of it, so the code below
    // needs no null checks.
    const pugi::xml_node root = doc ? doc->document_element() : pugi::xml_node();
    const Language& lang = Language::shared();
    // The endless rule is tested first and returns, so an endless level's text does not list what
    // a challenge forbids.
    if (root.child("waves").child("endless")) {
        std::string rule = lang.string("bonus_rule_endless");
        // A best of 0 means there is nothing to show yet, and the rule stands alone.
        if (const int best = EndlessRecord::best(levelIndex); best > 0)
            rule += " " + lang.string("endless_best") + " " + toStr(best);
        return rule;
    }
    const ChallengeRules rules = ChallengeRules::read(root);
    if (!rules.any()) return std::string();
    std::vector<std::string> parts;
    if (!rules.towers.empty()) {
        std::string towers;
        for (const std::string& family : rules.towers) towers += (towers.empty() ? "" : ", ") + lang.string(family + "_name");
        parts.push_back(lang.string("challenge_towers") + " " + towers);
    }
    if (rules.noSell) parts.push_back(lang.string("challenge_nosell"));
    if (rules.noItems) parts.push_back(lang.string("challenge_noitems"));
    std::string text;
    // The separator goes before every part but the first: two parts give "a; b", one gives just
    // "a".
    for (const std::string& part : parts) text += (text.empty() ? "" : "; ") + part;
    return text;
}

void LaunchGameLayer::showBonusRule() {
    // A bonus level has no number in the campaign: its name takes the
    // ribbon and its rule the line below the picture.
    if (!LevelParams::shared().isBonus(uint64_t(std::max(level_, 0)))) return;
    const std::string rule = bonusRule(level_);
    auto* title = dynamic_cast<Text*>(getChildByPath("panel/title"));
    auto* name = dynamic_cast<Text*>(getChildByPath("panel/name"));
    // Checked before either text is touched, so the ribbon and the line below change together or
    // both keep what the layout gave them.
    if (!title || !name || rule.empty()) return;
    title->useLocation(false);
    title->setString(Language::shared().string("level_name_" + toStr(level_)));
    name->useLocation(false);
    name->setString(rule);
}

// Redraws all that depends on the mode, the lock and the chosen challenge. It changes none of
// them, so it can be called after any change; parts the layout lacks are skipped.
void LaunchGameLayer::fetch() {
    UserData& user = UserData::shared();
    const int best = user.level_getScoresByIndex(level_, mode_);
    // Star i shows when best is at least i: with a best of 2 the tests are 2 > 0, 2 > 1 and 2 > 2,
    // so two stars show.
    for (int i = 1; i <= 3; ++i)
        if (eng::Node* star = getChildByPath("stars/" + toStr(i))) star->setVisible(best > i - 1);
    if (auto* award = dynamic_cast<eng::Label*>(getChildByPath("award")))
        award->setString("@ " + toStr(LevelParams::shared().getAwardGold(uint64_t(level_), 3, mode_ == kGameModeHard)));
    // Locked, the switch still names hard mode and answers a tap with what
    // opens it; its picture tells the three looks apart.
    const bool locked = isHardModeLocked();
    if (auto* text = dynamic_cast<eng::Label*>(getChildByPath("menu/mode/normal/text")))
        text->setString(Language::shared().string(locked || mode_ == kGameModeHard ? "gamemode_hard" : "gamemode_normal"));
    if (auto* mode = dynamic_cast<kxMenuItem*>(getChildByPath("menu/mode"))) {
        const char* picture = locked ? "images::launch/mode_locked.png"
                              : mode_ == kGameModeHard ? "images::launch/mode_hard.png"
                                                       : "images::launch/mode_normal.png";
        mode->setImageNormal(picture);
        mode->setImageSelected(picture);
    }
    showChallenges();
}

bool LaunchGameLayer::isHardModeLocked() const {
    return UserData::shared().level_getScoresByIndex(level_, kGameModeNormal) < kStarsForHardMode;
}

void LaunchGameLayer::startGame() {
    const float delay = actionDuration(*this, "disappearance", 0.1f);
    // The callback runs after the delay, when this window may be gone, so it captures copies and
    // not the layer itself.
    const int level = level_;
    const GameMode mode = mode_;
    const std::string challenge = chosen_;
    auto start = eng::Sequence::create(eng::DelayTime::create(delay), eng::CallFunc::create([level, mode, challenge] {
        // Stored only when a battle is launched; switching the mode and closing the window leaves
        // the remembered mode as it was. init reads it for the next window.
        UserData::shared().level_setLastLaunchMode(mode);
        if (auto loading = LevelLoadingScene::create(level, mode, challenge))
            eng::Director::getInstance().replaceScene(loading);
    }));
    // The window closes meanwhile, so the delay runs on the scene below it.
    if (eng::Scene* scene = eng::Director::getInstance().getRunningScene()) scene->runAction(start);
    else runAction(start);
    disappearance(false);
}

MenuCallback LaunchGameLayer::get_callback_by_description(const std::string& name) {
    if (name == "close") return [this](eng::Ref*) { disappearance(false); };
    if (name == "gamemode")
        return [this](eng::Ref*) {
            // The mode switch leaves a chosen challenge for the plain modes.
            if (!chosen_.empty()) {
                // mode_ is already normal here, since choosing the challenge set it, so the first
                // tap only drops the challenge and a second one can switch to hard.
                chosen_.clear();
                fetch();
                return;
            }
            if (isHardModeLocked()) {
                if (SmartScene* scene = getSmartScene())
                    scene->pushLayer(DialogConfirm::create("ini/dialogs/dialog_hardmode_locked.xml", "noname", false),
                                     true);
                return;
            }
            mode_ = mode_ == kGameModeNormal ? kGameModeHard : kGameModeNormal;
            fetch();
        };
    if (name == "game") return [this](eng::Ref*) { startGame(); };
    // Item names count from 1 and the list from 0: "challenge1" is bound to i = 0. The index is
    // captured by value because the loop variable ends with the loop.
    for (size_t i = 0; i < kShownChallenges; ++i)
        if (name == "challenge" + toStr(int(i + 1)))
            return [this, i](eng::Ref*) {
                // The row hides places without a challenge, so a refused tap on a visible item
                // means the challenges are locked, and the dialog says so.
                if (chooseChallenge(i)) return;
                if (SmartScene* scene = getSmartScene())
                    scene->pushLayer(DialogConfirm::create("ini/dialogs/dialog_challenge_locked.xml", "noname", false),
                                     true);
            };
    if (name == "garage")
        return [this](eng::Ref*) {
            runEvent("exit");
            // Pushed, not replaced: the current scene stays on the director's stack below the
            // inventory, to be returned to.
            if (auto inventory = buildScene("inventory")) eng::Director::getInstance().pushScene(inventory);
        };
    if (name == "itemshop")
        return [this](eng::Ref*) {
            if (SmartScene* scene = getSmartScene()) scene->pushLayer(ItemShop::create("ini/layers/itemshop.xml"), true);
        };
    return {};
}
