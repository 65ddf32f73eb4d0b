#include "app/SaveFailureNotice.h"

#include <cerrno>
#include <cstdlib>

#include "framework/ScreenNote.h"
#include "data/UserData.h"
#include "engine/Director.h"
#include "engine/Scheduler.h"
#include "framework/Language.h"

namespace {

// The store's listener id for the notice.
constexpr long long kListenerId = 0;
const char* const kScheduleKey = "SaveFailureNotice";

std::string say(const std::string& key) { return Language::isCreated() ? Language::shared().string(key) : key; }

const char* reasonKey(int error) {
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return "save_failed_full";
    case EACCES:
    case EPERM:
    case EROFS:
    case ENOENT:
    case ENOTDIR:
        return "save_failed_denied";
    default:
        return "save_failed_other";
    }
}

// The folder as the player knows it: "~/.local/share/palisade" for one in
// their home.
std::string shownFolder(const std::string& folder) {
    const char* home = std::getenv("HOME");
    const std::string prefix = home ? std::string(home) : std::string();
    if (prefix.empty() || prefix == "/" || folder.rfind(prefix, 0) != 0) return folder;
    if (folder.size() > prefix.size() && folder[prefix.size()] != '/') return folder;
    return "~" + folder.substr(prefix.size());
}

}  // namespace

void SaveFailureNotice::attach() {
    if (attached_) return;
    attached_ = true;
    UserData::shared().onSaveFailed.add(kListenerId,
                                        [this](const std::string& folder, int error) { onFailed(folder, error); });
}

SaveFailureNotice::~SaveFailureNotice() {
    eng::Director::getInstance().getScheduler().unschedule(kScheduleKey, this);
    if (attached_ && UserData::isCreated()) UserData::shared().onSaveFailed.remove(kListenerId);
}

std::string SaveFailureNotice::text(const std::string& folder, int error) {
    return say("save_failed") + " " + say(reasonKey(error)) + " (" + shownFolder(folder) + ")";
}

void SaveFailureNotice::onFailed(const std::string& folder, int error) {
    if (shown_) return;
    shown_ = true;
    // A save made while the game starts comes before the texts are read:
    // the note is composed and shown at the next frame.
    eng::Director::getInstance().getScheduler().scheduleOnce(
        [folder, error](float) { ScreenNote::show(text(folder, error), kShownSeconds); }, this, 0.f, kScheduleKey);
}
