#pragma once

namespace Oakhaven::Coralbake {

// Registers the slushy maker's components and persister for scene files.
void RegisterSlushyTypes();

}  // namespace Oakhaven::Coralbake
