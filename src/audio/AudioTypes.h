#pragma once

namespace Velmora::Audio {

// Registers the audio system's behaviours for scene files (and the engine's audio source,
// which their templates carry).
void RegisterAudioTypes();

}  // namespace Velmora::Audio
