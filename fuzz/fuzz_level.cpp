// Fuzzes the battle board on an arbitrary level file: the input becomes
// "ini/maps/map0.xml" of a scratch data root that holds the shipped tables
// and units (and no other level), then the level is played as a quick run
// (QuickPlayer.h): ten battle seconds in frames of 0.1 s by a player that
// calls every wave at once and builds while it can, so routes, places,
// waves and placed units of the file are all exercised. Saves go to the
// scratch directory, in memory where the machine has /dev/shm.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "FuzzSupport.h"
#include "battle/sim/BattleSim.h"
#include "battle/sim/QuickPlayer.h"
#include "data/DataBase.h"
#include "data/kxUnitInfo.h"
#include "engine/Director.h"
#include "framework/xmlLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string root = [] {
        fuzz::silenceLog();
        namespace fs = std::filesystem;
        // The simulator's scratch saves (each one synced) go to memory too.
        ::setenv("TMPDIR", fuzz::scratchDir().c_str(), 1);
        const std::string r = fuzz::scratchDir() + "data";
        fs::create_directories(r);
        fs::copy(std::string(PALISADE_ASSETS) + "/ini", r + "/ini", fs::copy_options::recursive);
        // The campaign table reads every level's map when it is built, once
        // a run; only the fuzzed level is kept, so it reads that one alone.
        // (Folders beside the levels, such as the decorations, stay.)
        for (const auto& map : fs::directory_iterator(r + "/ini/maps"))
            if (map.is_regular_file()) fs::remove(map.path());
        eng::FileUtils& files = eng::FileUtils::getInstance();
        files.setDataRoot(r);
        files.setSearchPaths({""});
        return r;
    }();
    fuzz::writeFile(root + "/ini/maps/map0.xml", data, size);

    eng::Director::getInstance().reset();
    xmlLoader::macros::clear();
    {
        QuickPlayer player;
        runBattle(quickRun(0), player);
    }
    kxUnitInfo::destroy();
    DataBase::destroy();
    eng::Director::getInstance().reset();
    return 0;
}
