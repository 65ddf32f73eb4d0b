#pragma once
// Points a simulator test at a data root: the file utilities look only
// there, the log is silenced, and the tables read from any earlier root are
// dropped; leave() puts everything back as it was.
#include <string>
#include <string_view>
#include <vector>

#include "support/DataRootSwap.h"
#include "data/DataBase.h"
#include "data/kxUnitInfo.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "framework/xmlLoader.h"

class SimDataRoot {
public:
    void enter(const std::string& root) {
        eng::Director::getInstance().reset();
        dataRoot_.enter(root);
        oldSink_ = eng::setLogSink([](std::string_view) {});
        xmlLoader::macros::clear();
        kxUnitInfo::destroy();
        DataBase::destroy();
    }
    void leave() {
        kxUnitInfo::destroy();
        DataBase::destroy();
        eng::Director::getInstance().reset();
        dataRoot_.leave();
        eng::setLogSink(oldSink_);
    }

private:
    DataRootSwap dataRoot_;
    eng::LogSink oldSink_;
};
