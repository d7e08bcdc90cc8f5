#pragma once

namespace Velmora::Pretend {

// A component that can tell whether the player has put it into its solved state; a puzzle
// counts as solved when all of its conditions are.
class IPuzzleSolveCondition {
public:
    virtual ~IPuzzleSolveCondition() = default;
    virtual bool HasSolved() const = 0;
};

}  // namespace Velmora::Pretend
