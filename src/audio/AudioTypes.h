#pragma once

namespace Velmora::Platform {
class TypeRegistry;
}

namespace Velmora::Audio {

// Registers the audio system's behaviours for scene files (and the engine's audio source,
// which their templates carry).
void RegisterAudioTypes(Platform::TypeRegistry& registry);

}  // namespace Velmora::Audio
