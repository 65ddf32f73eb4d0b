// Fuzzes the battle board on an arbitrary level file: the input becomes
// "ini/maps/map0.xml" of a scratch data root that holds the shipped tables
// and units, then the level is loaded and played for a few hundred frames
// by the simulator's greedy bot (building, upgrading, calling waves), so
// routes, places and waves of the file are all exercised.
#include <cstdint>
#include <filesystem>
#include <string>

#include "FuzzSupport.h"
#include "battle/sim/BattleSim.h"
#include "battle/sim/GreedyBot.h"
#include "data/DataBase.h"
#include "data/kxUnitInfo.h"
#include "engine/Director.h"
#include "framework/xmlLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string root = [] {
        fuzz::silenceLog();
        namespace fs = std::filesystem;
        const std::string r = fuzz::scratchDir() + "data";
        fs::create_directories(r);
        fs::copy(std::string(PALISADE_ASSETS) + "/ini", r + "/ini", fs::copy_options::recursive);
        eng::FileUtils& files = eng::FileUtils::getInstance();
        files.setDataRoot(r);
        files.setSearchPaths({""});
        return r;
    }();
    fuzz::writeFile(root + "/ini/maps/map0.xml", data, size);

    eng::Director::getInstance().reset();
    xmlLoader::macros::clear();
    {
        GreedyBot bot;
        // 10 battle seconds at 30 frames a second.
        runBattle({.level = 0, .mode = kGameModeNormal, .seed = 1, .maxTime = 10}, bot);
    }
    kxUnitInfo::destroy();
    DataBase::destroy();
    eng::Director::getInstance().reset();
    return 0;
}
