#pragma once

namespace Velmora::Pretend {

// Registers the presentation components (sounds, tweens, texts, scene changes, link
// buttons) for scene files.
void RegisterPresentationTypes();

}  // namespace Velmora::Pretend
