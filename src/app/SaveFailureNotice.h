#pragma once
// SaveFailureNotice: tells the player, once per run, that progress could not
// be saved, with the reason in their language:
//   "Progress could not be saved: the disk is full (/home/anna/.local/share/palisade)"
// The store logs every failed save and tries again at the next save point;
// this only makes sure the player knows before a won battle is lost on quit.
// The note does not block play.
#include <string>

class SaveFailureNotice {
public:
    // Starts listening to the user data store's failed saves.
    void attach();
    ~SaveFailureNotice();

    // The note's text for a failure in `folder` with that errno.
    static std::string text(const std::string& folder, int error);

    static constexpr float kShownSeconds = 8.f;

private:
    void onFailed(const std::string& folder, int error);
    bool attached_ = false;
    bool shown_ = false;
};
