#pragma once
// DataRootSwap: points the file utilities at one data root, looked up alone
// (search paths {""}), and later puts back the root and search paths that
// were there before.
//
//   swap_.enter(PALISADE_BUILD_DATA);   // in SetUp
//   swap_.leave();                      // in TearDown
#include <string>
#include <vector>

#include "engine/FileUtils.h"

class DataRootSwap {
public:
    void enter(const std::string& root) {
        auto& files = eng::FileUtils::getInstance();
        oldRoot_ = files.getDataRoot();
        oldPaths_ = files.getSearchPaths();
        files.setDataRoot(root);
        files.setSearchPaths({""});
    }
    void leave() const {
        auto& files = eng::FileUtils::getInstance();
        files.setDataRoot(oldRoot_);
        files.setSearchPaths(oldPaths_);
    }

private:
    std::string oldRoot_;
    std::vector<std::string> oldPaths_;
};
