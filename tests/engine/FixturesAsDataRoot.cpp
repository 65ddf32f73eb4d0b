// The engine tests name their fixture files by full path, as game content:
// the fixtures folder is their data root, since the file utilities read
// nothing outside the game's folders. Tests that need another root set and
// restore their own.
#include <gtest/gtest.h>

#include "engine/FileUtils.h"

namespace {

class FixturesAsDataRoot : public ::testing::Environment {
public:
    void SetUp() override { eng::FileUtils::getInstance().setDataRoot(PALISADE_FIXTURES); }
};

const ::testing::Environment* const kFixturesAsDataRoot = ::testing::AddGlobalTestEnvironment(new FixturesAsDataRoot);

}  // namespace
