// The "counting" and record scenes of tests/fixtures/records.
#pragma once
#include "support/FixtureSceneTest.h"

namespace Velmora::Testing {

class RecordSceneTest : public FixtureSceneTest {
protected:
    RecordSceneTest() : FixtureSceneTest("records") {}
};

}  // namespace Velmora::Testing
