/*
 * Paints by moving a fixed pool of image dots made in advance from one reference image.
 * InitComponent builds the pool, hidden, and must run before Draw has any effect; Draw then takes
 * the next dot, places, colours and shows it. m_renderers and m_positions share one index per dot,
 * and m_curIdx is the next slot. CanDraw refuses a point that matches a stored position, and
 * RefreshPositions brings those world positions up to date when the dots' parent has moved.
 */
#include "pretend/PtdCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/ContentLimits.h"
#include "platform/LayoutRect.h"
#include "platform/Log.h"
#include "platform/PaintLayer.h"
#include "platform/SceneObject.h"
#include "platform/World.h"
#include "util/LayoutRectExt.h"

namespace Velmora::Pretend {

using Platform::ContentLimits;
using Platform::Log;

namespace {
std::string TooMany(int count) {
    return std::to_string(count) + " dots is more than the " + std::to_string(ContentLimits::kMaxCanvasDots) +
           " one canvas may have; it has " + std::to_string(ContentLimits::kMaxCanvasDots);
}

// Equal but for the rounding of a few float operations, at any distance from the origin.
bool About(float a, float b) {
    // The tolerance grows with the coordinate: about 0.0005 at 500, with a floor of 0.00001 for
    // values below 10.
    const float scale = std::max(std::fabs(a), std::fabs(b));
    return std::fabs(a - b) <= std::max(1e-6f * scale, 1e-5f);
}

// Compared without tolerance, so even a tiny move of the parent leads to a refresh and small
// shifts cannot add up unseen.
bool SameFrame(const Platform::Affine2D& m, const Platform::Affine2D& n) {
    return m.a == n.a && m.b == n.b && m.c == n.c && m.d == n.d && m.tx == n.tx && m.ty == n.ty;
}
}  // namespace

void PtdCanvas::OnFieldsRead(const Platform::ReadContext& ctx, const std::string& path) {
    // Only the upper limit is enforced on reading; zero and negative values pass and are turned
    // away in InitComponent.
    if (m_maxCapacity <= ContentLimits::kMaxCanvasDots) return;
    ctx.Error(path + "/m_maxCapacity", TooMany(m_maxCapacity));
    m_maxCapacity = ContentLimits::kMaxCanvasDots;
}

void PtdCanvas::InitComponent(Core::ISceneStarter&, IGameController&) {
    m_renderers.clear();
    m_positions.clear();
    m_curIdx = 0;
    const std::string where = Object().LogPrefix("PtdCanvas");
    Platform::Image* reference = m_reference.Get();
    if (!reference) {
        Log::Error(where + "no m_reference image to paint with; the canvas takes no dots");
        return;
    }
    int count = m_maxCapacity;
    if (count <= 0) {
        // A designer's dot left on the page would look like a stray mark.
        reference->Object().SetActive(false);
        Log::Error(where + "m_maxCapacity is " + std::to_string(count) + "; the canvas takes no dots");
        return;
    }
    // A canvas set up in code meets the same limit as one read from a scene file.
    if (count > ContentLimits::kMaxCanvasDots) {
        Log::Error(where + "m_maxCapacity: " + TooMany(count));
        count = ContentLimits::kMaxCanvasDots;
    }
    Platform::SceneObject& original = reference->Object();
    const std::uint64_t each = original.SubtreeCount();
    if (const int fits = ContentLimits::CopiesThatFit(each, count); fits != count) {
        Log::Error(where + std::to_string(count) + " dots of " + std::to_string(each) +
                   " objects each would make more than " + std::to_string(ContentLimits::kMaxSceneObjects) +
                   " objects; it has " + std::to_string(fits));
        count = fits;
    }
    Platform::World* world = original.GetWorld();
    m_renderers.reserve(static_cast<std::size_t>(count));
    m_positions.reserve(static_cast<std::size_t>(count));
    CreateRenderer(*reference);
    // Starts at 1 because the reference itself is the first dot: 5 dots need 4 copies.
    // CreateRenderer has already hidden it and moved it under any canvas area, so copies are made
    // from that state. If a copy fails, the canvas goes on with the dots made so far.
    for (int k = 1; k < count && world; ++k) {
        Platform::SceneObject* copy = world->Instantiate(original, original.Parent());
        Platform::Image* image = copy ? copy->GetBehaviour<Platform::Image>() : nullptr;
        if (!image) break;
        CreateRenderer(*image);
    }
    // Read after the dots exist, since without a canvas area DotsParent goes by the first of them.
    const Platform::LayoutRect* parent = DotsParent();
    m_positionsFrame = parent ? parent->WorldMatrix() : Platform::Affine2D::Identity();
    // Thousands of dots drawn again every frame would cost a software renderer far more than
    // a frame: their parent keeps them as a picture and draws only the new ones over it.
    if (parent && !parent->Owner().GetBehaviour<Platform::PaintLayer>())
        parent->Owner().AddBehaviour<Platform::PaintLayer>();
}

void PtdCanvas::CreateRenderer(Platform::Image& img) {
    Platform::SceneObject& dot = img.Object();
    if (const Platform::Image* reference = m_reference.Get(); reference && &img != reference)
        dot.SetName(reference->Object().Name());
    dot.Rect().SetAnchoredPosition({0, 0});
    if (Platform::LayoutRect* area = m_canvasArea.Get()) dot.SetParent(&area->Owner(), true);
    dot.SetActive(false);
    m_renderers.emplace_back(&img);
    m_positions.push_back(dot.Rect().WorldPosition());
}

const Platform::LayoutRect* PtdCanvas::DotsParent() const {
    if (const Platform::LayoutRect* area = m_canvasArea.Get()) return area;
    const Platform::Image* first = m_renderers.empty() ? nullptr : m_renderers.front().Get();
    return first ? first->Object().Rect().Parent() : nullptr;
}

void PtdCanvas::RefreshPositions() {
    const Platform::LayoutRect* parent = DotsParent();
    if (!parent) return;
    const Platform::Affine2D& frame = parent->WorldMatrix();
    // Stored positions are in world space and go stale when the parent moves; an unchanged matrix
    // spares the walk over the dots.
    if (SameFrame(frame, m_positionsFrame)) return;
    for (std::size_t i = 0; i < m_renderers.size(); ++i)
        if (const Platform::Image* dot = m_renderers[i].Get())
            m_positions[i] = dot->Object().Rect().WorldPosition();
    m_positionsFrame = frame;
}

bool PtdCanvas::CanDraw(Platform::Vector2 pos) {
    RefreshPositions();
    for (const Platform::Vector2& p : m_positions)
        if (About(p.x, pos.x) && About(p.y, pos.y)) return false;
    return true;
}

void PtdCanvas::Draw(Platform::Vector2 pos, Platform::Color color) {
    // CanDraw says yes on an empty pool, so emptiness is tested here; this also keeps count - 1
    // from becoming -1.
    if (m_renderers.empty() || !CanDraw(pos)) return;
    const int count = static_cast<int>(m_renderers.size());
    // With 3 dots, the index is 3 after the third draw. A recycleable canvas goes back to 0 and
    // reuses the oldest dot; otherwise the index is set to 2, so each further draw moves the last
    // dot.
    if (m_curIdx >= count) m_curIdx = m_isRecycleable ? 0 : count - 1;
    const auto at = static_cast<std::size_t>(m_curIdx);
    if (Platform::Image* dot = m_renderers[at].Get()) {
        Platform::LayoutRect& rect = dot->Object().Rect();
        LayoutRectExt::SetSize(rect, m_size);
        rect.SetWorldPosition(pos);
        dot->SetColor(color);
        dot->Object().SetActive(true);
    }
    // The slot is used up even if its image is gone, and the index moves on to the next.
    m_positions[at] = pos;
    ++m_curIdx;
}

}  // namespace Velmora::Pretend
