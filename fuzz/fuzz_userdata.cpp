// Fuzzes the user data store opening an arbitrary save: the input becomes
// "savedata.dat" in a fresh writable directory, then the store is opened,
// read, changed and saved. Whatever the file held, the change must be in
// the save afterwards: a damaged save never stops the player's progress
// from being kept.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "FuzzSupport.h"
#include "data/ScoreCounter.h"
#include "data/UserData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string dir = [] {
        fuzz::silenceLog();
        const std::string d = fuzz::scratchDir();
        eng::FileUtils& files = eng::FileUtils::getInstance();
        files.setWritablePath(d);
        files.setDataRoot(d + "no-data");
        return d;
    }();
    std::filesystem::remove(dir + "savedata2.dat");
    fuzz::writeFile(dir + "savedata.dat", data, size);

    UserData& store = UserData::shared();
    const int session = store.getSessionNumber();
    store.level_getCountPassed();
    store.level_getScoresByIndex(1, 0);
    store.records_setByLevel(2, 3);
    store.bonusitem_add("bomb", 1);
    store.setProfile("anna");
    store.get_str("questcomplited");
    store.setProfile("");
    store.write("fuzz_marker", session);
    if (!store.save()) std::abort();

    ScoreCounter::destroy();
    UserData::destroy();
    UserData& reopened = UserData::shared();
    if (reopened.get("fuzz_marker", -1) != session) std::abort();
    ScoreCounter::destroy();
    UserData::destroy();
    return 0;
}
