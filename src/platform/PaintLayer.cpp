/*
 * Keeps the picture of a group of children so that an unchanged group need not be drawn again.
 * Compare decides what the next frame needs. For a redraw, KeepBackdrop saves the pixels before
 * the children are drawn and KeepResult saves them afterwards. Otherwise Restore puts the kept
 * picture back, and when children were added on top, KeepAdded takes them in once they are drawn
 * over it.
 */
#include "platform/PaintLayer.h"

#include <algorithm>
#include <cstring>

namespace Velmora::Platform {
namespace {

// Areas that do not meet give crossed edges: 0 to 10 and 20 to 30 yield left 20, right 10. Callers
// rely on Empty() for that.
PaintLayer::Area Within(const PaintLayer::Area& a, const PaintLayer::Area& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

std::size_t AreaPixels(const PaintLayer::Area& a) {
    return a.Empty()
               ? 0
               : static_cast<std::size_t>(a.right - a.left) * static_cast<std::size_t>(a.bottom - a.top);
}

}  // namespace

PaintLayer::Use PaintLayer::Compare(const Key& key, const std::vector<Mark>& marks, const Frame& frame) {
    m_added.clear();
    if (!m_kept || !(key == m_key) || !frame.pixels) return Use::Redraw;
    // Only children after the topmost kept one land on top of everything kept.
    std::size_t firstFree = 0;
    // With children drawn, hidden, drawn, hidden, firstFree is 3: the last may be added on top,
    // but the second would belong under the third.
    for (std::size_t i = m_marks.size(); i > 0; --i)
        if (m_marks[i - 1].drawn) {
            firstFree = i;
            break;
        }
    const Mark hidden;
    const std::size_t count = std::max(marks.size(), m_marks.size());
    for (std::size_t i = 0; i < count; ++i) {
        const Mark& was = i < m_marks.size() ? m_marks[i] : hidden;
        const Mark& now = i < marks.size() ? marks[i] : hidden;
        if (was == now) continue;
        // The one change that can be added is a hidden child now drawn above the kept ones; a
        // drawn child that moved or vanished needs a redraw.
        if (was.drawn || !now.drawn || i < firstFree) return Use::Redraw;
        if (!now.bounds.Empty() && !m_region.Contains(now.bounds)) return Use::Redraw;
        m_added.push_back(i);
    }
    // Whatever lies under the children must be what the kept picture was drawn over.
    const std::size_t w = static_cast<std::size_t>(m_region.right - m_region.left);
    for (int y = m_region.top; y < m_region.bottom; ++y) {
        const std::uint32_t* row = frame.pixels + static_cast<std::size_t>(y) * frame.pitch + m_region.left;
        const std::uint32_t* kept = m_backdrop.data() + static_cast<std::size_t>(y - m_region.top) * w;
        if (std::memcmp(row, kept, w * sizeof(std::uint32_t)) != 0) return Use::Redraw;
    }
    return m_added.empty() ? Use::Restore : Use::AddOnTop;
}

// part must lie inside both region and the frame, and into must be sized for region, since nothing
// is checked here.
void PaintLayer::Copy(std::vector<std::uint32_t>& into, const Area& region, const Area& part,
                      const Frame& frame) {
    if (part.Empty()) return;
    const std::size_t w = static_cast<std::size_t>(region.right - region.left);
    const std::size_t n = static_cast<std::size_t>(part.right - part.left);
    for (int y = part.top; y < part.bottom; ++y) {
        const std::uint32_t* row = frame.pixels + static_cast<std::size_t>(y) * frame.pitch + part.left;
        // Rows are packed to the region's width: for a region at left 10, top 5, 20 wide, a part
        // at 12, 7 starts at 2 * 20 + 2 = 42.
        std::uint32_t* kept = into.data() + static_cast<std::size_t>(y - region.top) * w +
                              static_cast<std::size_t>(part.left - region.left);
        std::memcpy(kept, row, n * sizeof(std::uint32_t));
    }
}

void PaintLayer::KeepBackdrop(const Key& key, const Area& region, const Frame& frame) {
    // Stays false until KeepResult, so a redraw that is never finished cannot be restored.
    m_kept = false;
    ++m_redraws;
    m_key = key;
    m_region = Within(region, {0, 0, frame.width, frame.height});
    if (!frame.pixels) m_region = {};
    // Room for a whole frame at once, so that a region growing later needs no new memory.
    const std::size_t whole = static_cast<std::size_t>(std::max(frame.width, 0)) * std::max(frame.height, 0);
    if (m_backdrop.capacity() < whole) {
        m_backdrop.reserve(whole);
        m_result.reserve(whole);
    }
    m_backdrop.resize(AreaPixels(m_region));
    m_result.resize(AreaPixels(m_region));
    Copy(m_backdrop, m_region, m_region, frame);
    m_backdropKept = frame.pixels != nullptr;
}

void PaintLayer::KeepResult(const std::vector<Mark>& marks, const Frame& frame) {
    // Without a backdrop from this redraw, Compare could not tell whether the result still fits.
    if (!m_backdropKept || !frame.pixels) {
        Forget();
        return;
    }
    Copy(m_result, m_region, m_region, frame);
    m_marks.assign(marks.begin(), marks.end());
    if (m_added.capacity() < 16) m_added.reserve(16);
    m_kept = true;
    m_backdropKept = false;
}

void PaintLayer::Restore(const Frame& frame) const {
    if (!m_kept || !frame.pixels || m_region.Empty()) return;
    const std::size_t w = static_cast<std::size_t>(m_region.right - m_region.left);
    for (int y = m_region.top; y < m_region.bottom; ++y)
        std::memcpy(frame.pixels + static_cast<std::size_t>(y) * frame.pitch + m_region.left,
                    m_result.data() + static_cast<std::size_t>(y - m_region.top) * w,
                    w * sizeof(std::uint32_t));
}

void PaintLayer::KeepAdded(const std::vector<Mark>& marks, const Frame& frame) {
    if (!m_kept || !frame.pixels) return;
    // m_added indexes the list given to the last Compare, so marks has to be that same list.
    for (const std::size_t i : m_added) Copy(m_result, m_region, Within(marks[i].bounds, m_region), frame);
    m_marks.assign(marks.begin(), marks.end());
    m_added.clear();
}

void PaintLayer::Forget() {
    m_kept = false;
    m_backdropKept = false;
    m_added.clear();
}

}  // namespace Velmora::Platform
