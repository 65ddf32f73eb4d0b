// A save interrupted at any moment never costs progress: a child process
// saves a growing counter in a loop and is killed (SIGKILL) at random
// moments, hundreds of times; each time the store must open and hold the
// last counter the child reported as saved, or the one it was saving.
#include "data/UserData.h"

#include "support/ScratchDir.h"
#include "data/ScoreCounter.h"
#include "engine/Log.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <signal.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

const char* const kCounter = "crash_counter";

// The child: opens the store, then counts up from its value, saving after
// every step and telling the parent each value once it is saved. Sometimes
// it pauses just before a save's rename, where a kill hurts most.
[[noreturn]] void saveForever(int reportFd, unsigned seed) {
    std::minstd_rand random(seed);
    eng::FileUtils::getInstance().setBeforeRenameHook([&random](const std::string&) {
        if (random() % 4 == 0) ::usleep(unsigned(random() % 300));
        return true;
    });
    ScoreCounter::destroy();
    UserData::destroy();
    UserData& store = UserData::shared();
    // Tell the parent the store is open, so its kill lands among the saves
    // however slow the start was (a loaded machine, a sanitizer build).
    const int opened = 0;
    if (::write(reportFd, &opened, sizeof opened) != ssize_t(sizeof opened)) ::_exit(4);
    for (int value = store.get(kCounter, 0) + 1;; ++value) {
        store.write(kCounter, value);
        if (!store.save()) ::_exit(3);
        if (::write(reportFd, &value, sizeof value) != ssize_t(sizeof value)) ::_exit(4);
    }
}

int reopenedCounter() {
    ScoreCounter::destroy();
    UserData::destroy();
    return UserData::shared().get(kCounter, -1);
}

TEST(SaveCrashSafetyTest, KilledSavesKeepTheOldOrTheNewProgress) {
    ScratchDir scratch;
    auto oldSink = eng::setLogSink([](std::string_view) {});
    std::mt19937 random(20240611);
    int lastSaved = 0;
    int kills = 0;
    int killsWithProgress = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(12);
    while (kills < 300 && std::chrono::steady_clock::now() < deadline) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            saveForever(fds[1], unsigned(random()));
        }
        ::close(fds[1]);
        int value = 0;
        ASSERT_EQ(::read(fds[0], &value, sizeof value), ssize_t(sizeof value)) << "the child did not start";
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped on its own, status " << status;
        ++kills;

        int reported = 0;
        while (::read(fds[0], &value, sizeof value) == ssize_t(sizeof value)) reported = value;
        ::close(fds[0]);
        if (reported > 0) {
            ++killsWithProgress;
            lastSaved = reported;
        }

        const int opened = reopenedCounter();
        if (lastSaved == 0 && opened == -1) continue;  // nothing saved yet
        ASSERT_GE(opened, lastSaved) << "progress lost after kill " << kills;
        ASSERT_LE(opened, lastSaved + 1) << "a value that was never written, kill " << kills;
        lastSaved = opened;
    }
    eng::setLogSink(oldSink);
    ScoreCounter::destroy();
    UserData::destroy();
    EXPECT_GE(kills, 200);
    EXPECT_GT(killsWithProgress, kills / 4);  // the kills did land among saves
}

}  // namespace
