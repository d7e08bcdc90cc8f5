#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "platform/Behaviour.h"

namespace Velmora::Platform {

// Keeps the drawn children of its object as a picture, so that a software renderer drawing
// into its own pixels does not draw thousands of children again every frame (a page of crayon
// dots): the object's own image and text are drawn as usual, then the kept picture of the
// children is put back, and only children newly shown on top of all the others are drawn
// over it.
//
// Why the kept picture cannot be stale: it is not told what changed, it checks. Every frame
// the renderer reads, for each child, everything its drawing depends on (whether it shows,
// its corners on screen, its colour with the alpha it inherits, its texture and that
// texture's content version) into a Mark, and the clip, the screen size, the sprite catalog
// and its runtime pictures into a Key. The kept picture is used only when the Key is the same
// and every Mark is the same, or when the only changed children were hidden before and come
// after every child that showed (so they land on top, where drawing them last is exact) and
// lie inside the kept region. It also keeps the pixels that were under the children (the
// backdrop) and is used only when those are unchanged, so that any background, opaque or not,
// moving or not, is right. Anything else redraws all the children directly and keeps the
// result again. Children the check cannot describe (with children of their own that show,
// enabled masks or text) are drawn directly every frame and the kept picture is forgotten.
// Whoever changes the children need not tell the layer anything.
//
// The kept pixels are the renderer's own output, copied, so the result is the same, bit for
// bit, as drawing the children directly. A window drawn by a GPU has no pixels of its own to
// keep: there the children are drawn directly (a GPU draws thousands of small quads easily).
class PaintLayer : public Behaviour {
public:
    template <class V>
    void Fields(V&) {}
    void OnEnable() override { MarkVisualDirty(); }
    void OnDisable() override { MarkVisualDirty(); }

    // A rectangle of pixels, right and bottom exclusive.
    struct Area {
        int left = 0, top = 0, right = 0, bottom = 0;
        bool Empty() const { return right <= left || bottom <= top; }
        bool Contains(const Area& a) const {
            return a.left >= left && a.top >= top && a.right <= right && a.bottom <= bottom;
        }
        bool operator==(const Area&) const = default;
    };
    // What the drawing of all the children depends on besides the children themselves.
    struct Key {
        unsigned long long renderer = 0;  // which renderer kept the picture
        Area clip;
        int width = 0, height = 0;
        const void* catalog = nullptr;
        unsigned long long runtimeGeneration = 0;
        bool operator==(const Key&) const = default;
    };
    // What one child was drawn as; not drawn when it showed nothing.
    struct Mark {
        bool drawn = false;
        const void* texture = nullptr;
        unsigned long long textureVersion = 0;
        std::uint32_t colour = 0;     // the bytes drawn with, r g b a
        std::array<float, 8> quad{};  // corners on screen, x then y each
        Area bounds;                  // every pixel its drawing may touch
        bool operator==(const Mark& m) const {
            if (drawn != m.drawn) return false;
            return !drawn || (texture == m.texture && textureVersion == m.textureVersion &&
                              colour == m.colour && quad == m.quad);
        }
    };
    // 32-bit pixels of a frame, rows from the top.
    struct Frame {
        std::uint32_t* pixels = nullptr;
        int width = 0, height = 0;
        int pitch = 0;  // pixels from one row to the next
    };

    // How the children now on screen relate to the kept picture.
    enum class Use {
        Redraw,    // draw every child and keep the result
        Restore,   // put the kept picture back; nothing changed
        AddOnTop,  // put it back, then draw the children marked in Added() over it
    };
    // Compares the children's marks and the key with the kept picture's, and the frame's
    // backdrop in the kept region with the kept backdrop.
    Use Compare(const Key& key, const std::vector<Mark>& marks, const Frame& frame);
    // Indices of the children to draw over the kept picture after Compare said AddOnTop.
    const std::vector<std::size_t>& Added() const { return m_added; }

    // A full redraw, in two steps around drawing the children: keeps the backdrop of the
    // region (within the frame), then the drawn result and the marks.
    void KeepBackdrop(const Key& key, const Area& region, const Frame& frame);
    void KeepResult(const std::vector<Mark>& marks, const Frame& frame);
    // Puts the kept result back into the frame.
    void Restore(const Frame& frame) const;
    // After the added children were drawn over the restored picture: keeps their pixels and
    // marks.
    void KeepAdded(const std::vector<Mark>& marks, const Frame& frame);
    // Nothing kept any more (children the check cannot describe).
    void Forget();
    bool Kept() const { return m_kept; }
    // How many times every child was drawn again and kept (how well the picture is kept).
    unsigned long long Redraws() const { return m_redraws; }
    const Area& Region() const { return m_region; }

private:
    static void Copy(std::vector<std::uint32_t>& into, const Area& region, const Area& part,
                     const Frame& frame);

    bool m_kept = false;
    unsigned long long m_redraws = 0;
    bool m_backdropKept = false;
    Key m_key;
    Area m_region;
    std::vector<Mark> m_marks;
    std::vector<std::uint32_t> m_backdrop;  // region's pixels, row after row
    std::vector<std::uint32_t> m_result;
    std::vector<std::size_t> m_added;
};

}  // namespace Velmora::Platform
