// The note a failed save shows: once a run, in the player's words, after
// the failure (which may come before the texts are read at start-up).
#include "app/SaveFailureNotice.h"

#include "support/ScratchDir.h"
#include "framework/ScreenNote.h"
#include "data/ScoreCounter.h"
#include "data/UserData.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "framework/Language.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>

namespace {

class SaveFailureNoticeTest : public ::testing::Test {
protected:
    void SetUp() override {
        oldSink_ = eng::setLogSink([](std::string_view) {});
        eng::Director::getInstance().reset();
        ScoreCounter::destroy();
        UserData::destroy();
        Language::destroy();  // the notes below are composed from the keys
    }
    void TearDown() override {
        eng::Director::getInstance().reset();
        ScoreCounter::destroy();
        UserData::destroy();
        eng::setLogSink(oldSink_);
    }
    static std::string shown() {
        eng::Director::getInstance().mainLoop(1.0f / 60);
        ScreenNote* note = ScreenNote::current();
        return note ? note->getText() : std::string();
    }

    ScratchDir scratch;

private:
    eng::LogSink oldSink_;
};

TEST_F(SaveFailureNoticeTest, OnlyTheFirstFailedSaveOfARunShowsTheNote) {
    auto notice = std::make_unique<SaveFailureNotice>();
    notice->attach();
    UserData& store = UserData::shared();
    store.onSaveFailed.pushevent("/saves", ENOSPC);
    store.onSaveFailed.pushevent("/saves", EACCES);
    EXPECT_EQ(shown(), SaveFailureNotice::text("/saves", ENOSPC));
    ScreenNote::current()->removeFromParent();
    store.onSaveFailed.pushevent("/saves", ENOSPC);
    EXPECT_EQ(shown(), "");
    notice.reset();  // leaves the store: a failure after it calls nothing
    store.onSaveFailed.pushevent("/saves", ENOSPC);
}

TEST_F(SaveFailureNoticeTest, TheReasonIsNamedInThePlayersWords) {
    // Without the texts read, the keys stand for them.
    EXPECT_EQ(SaveFailureNotice::text("/s", ENOSPC), "save_failed save_failed_full (/s)");
    EXPECT_EQ(SaveFailureNotice::text("/s", EROFS), "save_failed save_failed_denied (/s)");
    EXPECT_EQ(SaveFailureNotice::text("/s", EIO), "save_failed save_failed_other (/s)");
    // A folder in the player's home is shown from "~".
    const char* home = std::getenv("HOME");
    if (home && std::string(home).size() > 1) {
        EXPECT_EQ(SaveFailureNotice::text(std::string(home) + "/.local/share/palisade", ENOSPC),
                  "save_failed save_failed_full (~/.local/share/palisade)");
        EXPECT_EQ(SaveFailureNotice::text(std::string(home) + "x/saves", ENOSPC),
                  "save_failed save_failed_full (" + std::string(home) + "x/saves)");
    }
}

}  // namespace
