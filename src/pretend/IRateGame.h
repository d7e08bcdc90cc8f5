#pragma once

namespace Velmora::Pretend {

// The long-lived system behind the rate-the-game prompt, as the scene components see it:
// they count good moments and ask for the prompt, the game decides when it may open.
class IRateGame {
public:
    virtual ~IRateGame() = default;
    // Opens the prompt unless the player has answered; with checkCounter, only once enough
    // moments have been counted.
    virtual void Show(bool checkCounter) = 0;
    virtual void AddCount() = 0;
    virtual bool IsExceedCounter() const = 0;
};

}  // namespace Velmora::Pretend
