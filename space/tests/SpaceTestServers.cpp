#include "space/tests/SpaceTestSupport.h"

namespace {

class SpaceServers : public ::testing::Environment {
public:
    void TearDown() override { spacetest::SpaceTest::stopServers(); }
};

const auto* environment = ::testing::AddGlobalTestEnvironment(new SpaceServers);

}  // namespace
