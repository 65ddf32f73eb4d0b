/*
 * Lets unit tests run without the real board. Units reach their surroundings through the current
 * UnitBoard, so SetUp installs a FakeBoard there and its lists show afterwards what the units
 * asked for. Events go another way: recordEvents builds event lists as XML, the Factory turns
 * their "record" entries into RecordEvent objects, and these write to one shared log that countOf
 * reads. SetUp must have booked "record" before recordEvents is called, and it empties the log so
 * that tests don't see each other's entries.
 */
#pragma once
// Shared set-up of the unit tests: the battle fixtures as data root, a clean
// director, an event that records its name when a unit runs it, and a board
// stand-in that keeps what units ask of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/DataRootSwap.h"
#include "support/ScratchDir.h"
#include "battle/Unit.h"
#include "battle/UnitBoard.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "framework/EventBase.h"
#include "framework/EventPlaySound.h"
#include "framework/Factory.h"
#include "framework/xmlLoader.h"

// <record name="X"/>: appends X to the log when run.
class RecordEvent : public EventBase {
public:
    static eng::IntrusivePtr<RecordEvent> create() { return eng::IntrusivePtr<RecordEvent>(new RecordEvent()); }
    void execute(NodeExt*) override { log().push_back(name_); }
    void setParam(const std::string& name, const std::string& value) override {
        if (name == "name") name_ = value;
        else EventBase::setParam(name, value);
    }
    std::string getParam(const std::string&) override { return name_; }
    // The list is a function static, so it is made on first use and outlives each test.
    static std::vector<std::string>& log() {
        static std::vector<std::string> entries;
        return entries;
    }

private:
    std::string name_;
};

// Adds to the unit an event list for each name that records the name.
inline void recordEvents(Unit* unit, const std::vector<std::string>& names) {
    // For the name "die" this builds <e name="die"><record name="die"/></e>. The document ends
    // with this function, so the unit has to read it during loadEvents.
    pugi::xml_document doc;
    pugi::xml_node events = doc.append_child("events");
    for (const std::string& name : names) {
        pugi::xml_node list = events.append_child("e");
        list.append_attribute("name") = name.c_str();
        list.append_child("record").append_attribute("name") = name.c_str();
    }
    unit->loadEvents(events);
}

inline int countOf(const std::string& name) {
    const auto& log = RecordEvent::log();
    return int(std::count(log.begin(), log.end(), name));
}

class FakeBoard : public UnitBoard {
public:
    void addUnit(const eng::IntrusivePtr<Unit>& unit) override { units.push_back(unit); }
    // Only notes the death. The unit stays in units, which keeps the raw pointers in these lists
    // valid.
    void death(Unit* unit) override { deaths.push_back(unit); }
    eng::IntrusivePtr<Unit> getUnitByName(const std::string& name) override {
        for (const auto& unit : units)
            if (unit->getName() == name) return unit;
        return nullptr;
    }
    // Hits every listed unit except the attacker and bullets for 1 damage, whatever the distance,
    // so tests need not place units within range.
    void applyDamageBySector(Unit* attacker) override {
        sectorAttacks.push_back(attacker);
        for (const auto& unit : units)
            if (unit.get() != attacker && unit->getType() != UnitType::bullet) unit->applyDamage(attacker, 1);
    }
    // Position and radius are ignored: all units count as targets, the asking one included if it
    // was added.
    void getTargetsByRadius(std::vector<Unit*>& out, const eng::Vec2&, float) override {
        for (const auto& unit : units) out.push_back(unit.get());
    }
    void createEffect(Unit* shooter, Unit* target, const std::string& description) override {
        effects.push_back(description);
    }

    std::vector<eng::IntrusivePtr<Unit>> units;
    std::vector<Unit*> deaths;
    std::vector<Unit*> sectorAttacks;
    std::vector<std::string> effects;
};

class UnitTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Director::getInstance().reset();
        dataRoot_.enter(std::string(PALISADE_FIXTURES) + "/battle");
        xmlLoader::macros::clear();
        Factory::shared().book<RecordEvent>("record");
        RecordEvent::log().clear();
        UnitBoard::setCurrent(&board);
        // A fixed seed makes choices drawn from rand() the same in every run.
        std::srand(7);
    }
    void TearDown() override {
        // The board is a member of the fixture and dies with it, so the global pointer must be
        // taken back first.
        UnitBoard::setCurrent(nullptr);
        // These hooks are static; one set by a test would otherwise still be called in the next.
        EventPlaySound::PlayEffect = nullptr;
        EventPlaySound::StopEffect = nullptr;
        for (const auto& unit : board.units) unit->clear();
        eng::Director::getInstance().reset();
        dataRoot_.leave();
        xmlLoader::macros::clear();
    }

    static eng::IntrusivePtr<Unit> unit(const std::string& file) { return Unit::create("units", file); }

    ScratchDir scratch_;
    FakeBoard board;

private:
    DataRootSwap dataRoot_;
};
