/*
 * Keeps the map's daily award button up to date and opens the award window, by itself or on a tap.
 * A one-second tick runs refresh(), which shows the button once the lesson count reaches 1 and
 * offers a due award once it reaches 2. offered_ stops repeated offers; onEnter() sets it when the
 * lesson had already begun, so the automatic offer is left to a visit during which the lesson
 * starts.
 */
#include "menus/DailyAwardButton.h"

#include "framework/ScreenNote.h"
#include "framework/SmartScene.h"
#include "data/UserData.h"
#include "engine/Label.h"
#include "framework/Language.h"
#include "framework/MacroScope.h"
#include "framework/NodePath.h"
#include "framework/ValueConvert.h"
#include "framework/xmlLoader.h"
#include "menus/EveryDayAward.h"
#include "dialogs/MenuHelpers.h"

namespace {

const char* const kLessonKey = "tutorialmap_quest_1";
const char* const kTick = "dailyaward_tick";

// Macros are filled in here, so a MacroScope giving their values must be alive during the call.
// Without a language the key itself is returned.
std::string say(const std::string& key) {
    return Language::isCreated() ? xmlLoader::macros::parse(Language::shared().string(key, 10)) : key;
}

// `overOthers`: also over a window the player has opened.
bool pushAward(bool overOthers) {
    SmartScene* scene = runningSmartScene();
    if (!scene || (!overOthers && scene->getGroupCount() > 1)) return false;
    auto award = EveryDayAward::create(false);
    if (!award) return false;
    scene->pushLayer(award, true);
    return true;
}

}  // namespace

// Hours are not wrapped into days: 3725 gives "1:02:05" and 90000 gives "25:00:00". Negative input
// gives "0:00:00".
std::string DailyAwardButton::formatTime(long long seconds) {
    if (seconds < 0) seconds = 0;
    const long long minutes = seconds / 60 % 60, rest = seconds % 60;
    return toStr(int(seconds / 3600)) + ":" + (minutes < 10 ? "0" : "") + toStr(int(minutes)) + ":" +
           (rest < 10 ? "0" : "") + toStr(int(rest));
}

std::string DailyAwardButton::dueText() {
    const long long left = EveryDayAward::secondsUntilDue();
    // Zero means due now; a negative value means no known time and is shown as "?".
    if (left == 0) return say("daily_award_ready");
    MacroScope macros{{"time", left < 0 ? "?" : formatTime(left)}};
    return say("daily_award_in");
}

void DailyAwardButton::onEnter() {
    eng::Node::onEnter();
    // An award due as the map opens is the map scene's to offer.
    offered_ = UserData::shared().get(kLessonKey, 0) >= 1;
    // Called at once, as the first tick comes a second later.
    refresh();
    schedule([this](float) { refresh(); }, 1.0f, kTick);
}

void DailyAwardButton::onExit() {
    unschedule(kTick);
    eng::Node::onExit();
}

void DailyAwardButton::refresh() {
    eng::Node* parent = getParent();
    eng::Node* button = parent ? getNodeByPath(parent, "menu/dailyaward") : nullptr;
    if (!button) return;
    const int lesson = UserData::shared().get(kLessonKey, 0);
    button->setVisible(lesson >= 1);
    // The label is optional in the layout.
    if (auto* due = dynamic_cast<eng::Label*>(button->getChildByName("due"))) due->setString(dueText());
    // The lesson is closed once its count passed the opening.
    if (!offered_ && lesson >= 2 && EveryDayAward::secondsUntilDue() == 0) offered_ = pushAward(false);
}

void DailyAwardButton::tap() {
    if (EveryDayAward::secondsUntilDue() == 0) {
        // pushAward() must stand on the left: with offered_ first, a true value would skip the
        // call and the tap would open nothing.
        offered_ = pushAward(true) || offered_;
        return;
    }
    const std::string caption = "daily_award_caption_" + toStr(EveryDayAward::nextAwardNumber());
    // The caption is resolved into its own macro first, because the text shown below includes it.
    MacroScope macros{{"daily_award_name", say(caption)}, {"time", formatTime(EveryDayAward::secondsUntilDue())}};
    ScreenNote::show(say("daily_award_next"));
}
