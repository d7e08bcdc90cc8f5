#pragma once

namespace Velmora::Platform {
class TypeRegistry;
}

namespace Velmora::Pretend {

// Registers the presentation components (sounds, tweens, texts, scene changes, link
// buttons) for scene files.
void RegisterPresentationTypes(Platform::TypeRegistry& registry);

}  // namespace Velmora::Pretend
