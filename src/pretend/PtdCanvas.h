#pragma once
#include <string>
#include <vector>

#include "platform/Affine2D.h"
#include "platform/Color.h"
#include "platform/FieldContext.h"
#include "platform/Handle.h"
#include "platform/Image.h"
#include "platform/LayoutRectRef.h"
#include "platform/Vector2.h"
#include "pretend/PtdComponentBase.h"

namespace Velmora::Pretend {

// A surface that a dragged pen paints dots on. Every dot is made when the scene starts: the
// reference image is dot 0 and the others are copies of it, all hidden under m_canvasArea.
// Each stroke shows the next dot at the pen tip in the pen's colour; a point that already
// has a dot is refused, so a pen that rests paints once. The dots' parent gets a PaintLayer,
// which keeps the painted dots as a picture; it checks for itself what changed, so nothing
// here has to tell it.
class PtdCanvas : public PtdComponentBase {
public:
    Platform::LayoutRectRef m_canvasArea;
    Platform::Handle<Platform::Image> m_reference;
    Platform::Vector2 m_size{20, 20};  // of every dot
    int m_maxCapacity = 0;             // dots made at start; at most ContentLimits::kMaxCanvasDots
    // When every dot is shown, the oldest is moved to the newest point; otherwise the last
    // dot follows the pen alone.
    bool m_isRecycleable = false;

    template <class V>
    void Fields(V& v) {
        PtdComponentBase::Fields(v);
        v("m_canvasArea", m_canvasArea);
        v("m_reference", m_reference);
        v("m_size", m_size);
        v("m_maxCapacity", m_maxCapacity);
        v("m_isRecycleable", m_isRecycleable);
    }

    void OnFieldsRead(const Platform::ReadContext& ctx, const std::string& path);

    void InitComponent(Core::ISceneStarter& sceneStarter, IGameController& gameController) override;

    // Makes img a hidden dot: named like the reference, at (0, 0) of its parent, then under
    // m_canvasArea where it stands.
    void CreateRenderer(Platform::Image& img);
    // False when some dot, shown or hidden, already stands at about pos (world x and y).
    bool CanDraw(Platform::Vector2 pos);
    // One stroke at a world (screen) position.
    virtual void Draw(Platform::Vector2 pos, Platform::Color color);

    const std::vector<Platform::Handle<Platform::Image>>& Renderers() const { return m_renderers; }
    int CurIdx() const { return m_curIdx; }

private:
    // The rectangle the dots stand in; null at the root.
    const Platform::LayoutRect* DotsParent() const;
    // Brings the kept world positions up to date when the dots' parent has moved.
    void RefreshPositions();

    std::vector<Platform::Handle<Platform::Image>> m_renderers;
    int m_curIdx = 0;
    // World position of every dot, kept with the parent's transform they were read under, so
    // that the refusal test compares numbers instead of walking transforms.
    std::vector<Platform::Vector2> m_positions;
    Platform::Affine2D m_positionsFrame;
};

}  // namespace Velmora::Pretend
