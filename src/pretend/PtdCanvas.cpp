#include "pretend/PtdCanvas.h"

namespace Velmora::Pretend {

// The dots are the drawing component's own business; a bare canvas takes strokes silently.
void PtdCanvas::Draw(Platform::Vector2, Platform::Color) {}

}  // namespace Velmora::Pretend
