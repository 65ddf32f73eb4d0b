/*
 * Opens and closes tutorials by rules read from an XML file. dispatch looks a moment up in the
 * close rules while a tutorial is open and in the run rules otherwise, then hands over to close or
 * open. Both raise the shown count in the user data, which checkOpening holds against the limit
 * set by loadList. current_ ties them together: while it is set, dispatch tries no run rule.
 */
#include "gamescene/TutorialManager.h"

#include <algorithm>

#include "documents/DocumentLoader.h"
#include "data/UserData.h"
#include "framework/ValueConvert.h"
#include "framework/xmlLoader.h"

namespace {

const char* const kFile = "ini/tutorial/tutorials.xml";
const char* const kCountKey = "tutorial";
const char* const kUseTutorial = "usetutorial";

pugi::xml_node firstElement(const pugi::xml_node& node) {
    for (pugi::xml_node child : node.children())
        if (child.type() == pugi::node_element) return child;
    return {};
}

}  // namespace

TutorialManager::TutorialManager() { Tutorial::bookProperties(); }

void TutorialManager::onCreate() {
    UserData::ProgressDropping.add(UserData::kTutorialListener, [] {
        // Holds no pointer to the manager and does nothing when none exists at that time.
        if (TutorialManager::isCreated()) TutorialManager::shared().recreate();
    });
    load();
}

int TutorialManager::count(const std::string& name) { return UserData::shared().get(kCountKey + name, 0); }

void TutorialManager::setCount(const std::string& name, int value) {
    UserData::shared().write(kCountKey + name, value);
    UserData::shared().save();
}

// --- the file ---------------------------------------------------------------------

void TutorialManager::load() {
    DocPtr doc = loadDoc(std::string(), kFile);
    const pugi::xml_node data = firstElement(doc->document_element());
    loadList(data.child("list"));
    loadEvents(data.child("events").child("run"), run_);
    loadEvents(data.child("events").child("close"), close_);
}

void TutorialManager::loadList(const pugi::xml_node& element) {
    for (pugi::xml_node child : element.children()) {
        if (child.type() != pugi::node_element) continue;
        const std::string dispatched = child.attribute("dispatched").as_string();
        // An entry left out here is an unknown name to open, so rules naming it have no effect.
        if (!dispatched.empty() && !strToBool(xmlLoader::macros::parse(dispatched))) continue;
        TutorialInfo info;
        info.filename = child.attribute("filename").as_string();
        info.after = child.attribute("after").as_string();
        const pugi::xml_attribute countAttr = child.attribute("count");
        const long long times = countAttr ? strToInt(countAttr.as_string()) : 1;
        // A showing uses up two counts, one in open and one in close: count="3" gives 6, no
        // attribute gives 2. Values beyond int32_t are clamped instead of wrapping.
        info.limit = int32_t(std::clamp(times * 2, (long long)INT32_MIN, (long long)INT32_MAX));
        info.forced = strToBool(child.attribute("forced").as_string("no"));
        tutorials_[child.name()] = info;
    }
}

void TutorialManager::loadEvents(const pugi::xml_node& element, Rules& table) {
    for (pugi::xml_node rule : element.children()) {
        if (rule.type() != pugi::node_element) continue;
        // A multimap keeps equal keys in insertion order, so rules for one moment are tried in
        // file order.
        table.emplace(rule.name(), rule.attribute("value").as_string());
    }
}

// --- opening and closing ------------------------------------------------------------

bool TutorialManager::checkOpening(const std::string& name) const {
    auto it = tutorials_.find(name);
    if (it == tutorials_.end()) return false;
    const TutorialInfo& info = it->second;
    const int shown = count(name);
    const bool on = UserData::shared().get(kUseTutorial, true);
    if (!info.after.empty() && count(info.after) < 1) return false;
    return shown < info.limit && (on || info.forced);
}

bool TutorialManager::open(const std::string& name) {
    auto it = tutorials_.find(name);
    if (it == tutorials_.end() || !checkOpening(name)) return false;
    setCount(name, count(name) + 1);
    const std::string file = it->second.filename;
    eng::IntrusivePtr<Tutorial> tutorial = Tutorial::create();
    if (!tutorial) return false;
    // Set before the layout loads and "onenter" runs, so events fired from there already find this
    // tutorial open.
    current_ = tutorial;
    tutorial->NodeExt::load(file);
    tutorial->setName(name);
    tutorial->runEvent("onenter");
    return true;
}

bool TutorialManager::close(Tutorial* tutorial) {
    if (!tutorial) return false;
    // Leaving the parent and current_ may drop the last references, yet the tutorial is still read
    // afterwards.
    eng::IntrusivePtr<Tutorial> keep(tutorial);
    // A tutorial that is not the current one gets its exit event and goes, but is not counted and
    // opens no follow-up.
    if (tutorial != current_.get()) {
        tutorial->runEvent("onexit");
        tutorial->removeFromParent();
        return true;
    }
    setCount(tutorial->getName(), count(tutorial->getName()) + 1);
    tutorial->runEvent("onexit");
    tutorial->removeFromParent();
    const std::string next = tutorial->getNextTutorial();
    // The exit may have opened another tutorial; only this one is dropped.
    if (current_.get() == tutorial) current_.reset();
    if (!next.empty()) open(next);
    return !next.empty();
}

bool TutorialManager::dispatch(const std::string& event, const ParamCollection&) {
    if (quiet_) return false;
    bool handled = false;
    // A tutorial that left the running scene without close would block the run rules, so it is
    // closed here first.
    if (current_ && !current_->isRunning()) {
        close(current_.get());
        handled = true;
    }
    if (current_) {
        auto [from, to] = close_.equal_range(event);
        for (auto it = from; it != to; ++it) {
            if (!current_ || it->second != current_->getName()) continue;
            // Without a follow-up the same moment is sent again and can now reach the run rules.
            // With one, the moment is used up.
            if (!close(current_.get())) dispatch(event);
            return true;
        }
        return handled;
    }
    auto [from, to] = run_.equal_range(event);
    for (auto it = from; it != to; ++it) {
        if (open(it->second)) return true;
    }
    return handled;
}

void TutorialManager::recreate() {
    // The tables are emptied before close, so a follow-up named by the open tutorial is not found
    // and cannot open.
    tutorials_.clear();
    run_.clear();
    close_.clear();
    if (current_) close(current_.get());
    onCreate();
}
