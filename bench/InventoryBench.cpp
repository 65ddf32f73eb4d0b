// The inventory's costs as the player's hoard grows: one timer tick over
// every item, writing the inventory to the save, and rebuilding the gear
// list's cells (icons and free cells) from the shipped layouts, for
// inventories of 100 and 1,000 cells holding N items.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/GameTypes.h"
#include "data/ScoreCounter.h"
#include "data/UserData.h"
#include "data/kxTowersInfo.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "framework/ImageManager.h"
#include "inventory/GearKinds.h"
#include "inventory/GearsBase.h"
#include "inventory/InventoryGear.h"
#include "inventoryscreen/InventoryGearList.h"
#include "inventory/TowerEquipment.h"

namespace {

// The shipped data, an empty save in a scratch directory, and an inventory
// of `cells` cells holding `items` items of every kind and level.
struct Hoard {
    std::string scratch;
    Hoard(int cells, int items) {
        eng::setLogSink([](std::string_view) {});
        auto& files = eng::FileUtils::getInstance();
        files.setDataRoot(PALISADE_BUILD_DATA);
        files.setSearchPaths({""});
        std::string pattern = (std::filesystem::temp_directory_path() / "palisade-bench-XXXXXX").string();
        scratch = ::mkdtemp(pattern.data()) ? pattern : std::string();
        files.setWritablePath(scratch);
        drop();
        registerGameTypes();
        ImageManager::shared().load_plist("images/images.plist", "images");
        InventoryGear& inventory = InventoryGear::shared();
        inventory.capacityAdd(cells - inventory.capacity());
        for (int i = 0; i < items; ++i) inventory.add(kGearKinds[size_t(i) % kGearKinds.size()], 1 + i % 10);
    }
    ~Hoard() {
        drop();
        std::error_code ec;
        std::filesystem::remove_all(scratch, ec);
    }
    static void drop() {
        TowerEquipment::destroy();
        InventoryGear::destroy();
        GearsBase::destroy();
        kxTowersInfo::destroy();
        ScoreCounter::destroy();
        UserData::destroy();
        ImageManager::destroy();
        eng::Director::getInstance().reset();
    }
};

void BM_InventoryTick(benchmark::State& state) {
    Hoard hoard(1000, int(state.range(0)));
    for (auto _ : state) InventoryGear::shared().update(1);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_InventoryTick)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_InventorySave(benchmark::State& state) {
    Hoard hoard(1000, int(state.range(0)));
    for (auto _ : state) InventoryGear::shared().flush();
}
BENCHMARK(BM_InventorySave)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_GearListRebuild(benchmark::State& state) {
    Hoard hoard(int(state.range(0)), 200);
    auto list = InventoryGearList::create();
    for (auto _ : state) list->fetch();
    state.counters["cells"] = double(list->getItemsCount());
}
BENCHMARK(BM_GearListRebuild)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
