#pragma once
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FieldContext.h"
#include "platform/Handle.h"
#include "platform/Image.h"

namespace Velmora::Platform {
class LayoutRect;
class SceneObject;
}  // namespace Velmora::Platform

namespace Velmora::Pretend {

// What the three cloners share: the sprites of their resource folders by name, and a pool of
// hidden images made at scene start from one reference image (the reference itself and copies
// of its object), handed out last made first, the reference last.
class ClonePool {
public:
    // Sprite name (a file's stem, "cherry") to its resource path ("art/toppings/cherry"), from
    // the folders in order. An unknown or empty folder, and a name met again in a later folder
    // (the first folder keeps it), are one warning each; `where` begins the log lines.
    void LoadSprites(const Platform::SceneObject& owner, std::string_view where,
                     std::span<const std::string> folders);
    // The reference and count - 1 copies of its object, named the reference's name followed by
    // k, under parent (the reference's own parent when none) with their local values, all
    // hidden. A count of 0 or less, a missing reference or a count past the limits is one log
    // line naming `field` (the count's field name); the pool is then empty or held to the limit.
    void Fill(std::string_view where, std::string_view field, Platform::Image* reference, int count,
              Platform::LayoutRect* parent);

    // The resource path of a sprite name; none when no folder gave it.
    const std::string* Sprite(std::string_view name) const;
    const std::map<std::string, std::string, std::less<>>& Sprites() const { return m_sprites; }

    // The next image to hand out, taken from the pool; none when it is empty.
    Platform::Image* Pop();
    // An image back into the pool, hidden.
    void Push(Platform::Image& image);
    std::size_t Available() const { return m_items.size(); }
    // Images made at scene start (the reference included).
    int Made() const { return m_made; }

    // A scene file's count past kMaxClones is reported at its JSON path and held to it.
    static void CheckCount(const Platform::ReadContext& ctx, const std::string& path, std::string_view field,
                           int& count);
    // Sizes a clone from its event: with neither a ratio nor a limit above 0 it keeps its size;
    // otherwise native size, times the ratio when there is one, and the larger side set to the
    // limit when there is one (with a ratio, only when the ratio made it larger than the limit).
    static void SizeClone(Platform::Image& image, float nativeSizeRatio, float maxSize);

private:
    std::map<std::string, std::string, std::less<>> m_sprites;
    std::vector<Platform::Handle<Platform::Image>> m_items;
    int m_made = 0;
};

}  // namespace Velmora::Pretend
