#pragma once

namespace Oakhaven::Treatworks {

// Registers the game system, its scene components, the main menu and the bubbles for scene files.
void RegisterGameTypes();

}  // namespace Oakhaven::Treatworks
