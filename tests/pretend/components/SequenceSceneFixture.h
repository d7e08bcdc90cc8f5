// The arrayable, sequence and puzzle scenes of tests/fixtures/sequence.
#pragma once
#include "support/FixtureSceneTest.h"

namespace Velmora::Testing {

class SequenceSceneTest : public FixtureSceneTest {
protected:
    SequenceSceneTest() : FixtureSceneTest("sequence") {}
};

}  // namespace Velmora::Testing
