/*
 * Turns one reference image into a pool of hidden images and maps sprite names to resource paths
 * for the cloners. LoadSprites and Fill are the setup steps; neither needs the other, and each
 * first clears what it filled before. Afterwards Pop takes images from the back of m_items and
 * Push returns them there. Pop leaves the image hidden, so the caller has to show it.
 */
#include "pretend/components/ClonePool.h"

#include <algorithm>
#include <cstdint>

#include "platform/ContentLimits.h"
#include "platform/GameContext.h"
#include "platform/Log.h"
#include "platform/Quoted.h"
#include "platform/SceneObject.h"
#include "platform/SpriteCatalog.h"
#include "platform/World.h"
#include "util/LayoutRectExt.h"

namespace Velmora::Pretend {

using Platform::ContentLimits;
using Platform::Log;
using Platform::Quoted;
using Platform::SceneObject;

namespace {
// The index lists a folder's sprites as folder/name.
std::string_view FolderOf(std::string_view path) {
    // For "art/toppings/cherry" this gives "art/toppings", and for a path with no slash an empty
    // view.
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string_view{} : path.substr(0, slash);
}

std::string_view StemOf(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}
}  // namespace

void ClonePool::LoadSprites(const SceneObject& owner, std::string_view where,
                            std::span<const std::string> folders) {
    m_sprites.clear();
    Platform::World* world = owner.GetWorld();
    if (!world) return;
    const Platform::SpriteCatalog& catalog = world->Context().Sprites();
    for (const std::string& folder : folders) {
        const std::vector<std::string>& sprites = catalog.SpritesInFolder(folder);
        if (sprites.empty()) {
            Log::Warning(std::string(where) + "no sprites in folder " + Quoted(folder) +
                         " (the sprite index lists none there)");
            continue;
        }
        for (const std::string& path : sprites) {
            const std::string name(StemOf(path));
            // emplace leaves an existing entry alone, which lets the earlier folder win;
            // it->second is then the path already kept, not the new one.
            auto [it, added] = m_sprites.emplace(name, path);
            if (added) continue;
            Log::Warning(std::string(where) + "sprite " + Quoted(name) + " is in folder " +
                         Quoted(FolderOf(it->second)) + " and in folder " + Quoted(folder) + "; " + it->second +
                         " is used");
        }
    }
}

void ClonePool::Fill(std::string_view where, std::string_view field, Platform::Image* reference, int count,
                     Platform::LayoutRect* parent) {
    m_items.clear();
    m_made = 0;
    const std::string at(where);
    if (count <= 0) {
        Log::Warning(at + std::string(field) + " is " + std::to_string(count) + ", no clones");
        return;
    }
    if (!reference) {
        Log::Error(at + "no reference image, no clones");
        return;
    }
    SceneObject& original = reference->Object();
    Platform::World* world = original.GetWorld();
    if (!world) return;
    // A pool set up in code meets the same limits as one read from a scene file.
    if (count > ContentLimits::kMaxClones) {
        Log::Error(at + std::string(field) + " is " + std::to_string(count) + ", more than the " +
                   std::to_string(ContentLimits::kMaxClones) + " clones a cloner may make; it makes " +
                   std::to_string(ContentLimits::kMaxClones));
        count = ContentLimits::kMaxClones;
    }
    // The second limit counts objects, not clones, since a copy brings its whole subtree, and it
    // works on the count already held to kMaxClones.
    const std::uint64_t each = original.SubtreeCount();
    if (const int fits = ContentLimits::CopiesThatFit(each, count); fits != count) {
        Log::Error(at + std::to_string(count) + " clones of " + std::to_string(each) +
                   " objects each would make more than " + std::to_string(ContentLimits::kMaxSceneObjects) +
                   " objects; it makes " + std::to_string(fits));
        count = fits;
    }
    SceneObject* under = parent ? &parent->Owner() : original.Parent();
    m_items.reserve(static_cast<std::size_t>(count));
    const std::string name = original.Name();
    for (int k = 0; k < count; ++k) {
        // Slot 0 is the reference itself, so a count of 3 makes two copies: an image named Cherry
        // gives Cherry, Cherry1 and Cherry2, and Pop hands them out from Cherry2 back to Cherry.
        Platform::Image* image = reference;
        if (k > 0) {
            SceneObject* copy = world->Instantiate(original, under);
            image = copy ? copy->GetBehaviour<Platform::Image>() : nullptr;
            // A failed copy ends the loop; the pool keeps the images made so far and m_made counts
            // just those.
            if (!image) break;
            copy->SetName(name + std::to_string(k));
        }
        image->Object().SetActive(false);
        m_items.emplace_back(image);
        ++m_made;
    }
}

const std::string* ClonePool::Sprite(std::string_view name) const {
    auto it = m_sprites.find(name);
    return it == m_sprites.end() ? nullptr : &it->second;
}

Platform::Image* ClonePool::Pop() {
    while (!m_items.empty()) {
        Platform::Image* image = m_items.back().Get();
        m_items.pop_back();
        if (image) return image;  // an image gone with its object is skipped
    }
    return nullptr;
}

// Goes to the back, so it is the next one Pop returns. Push an image once per Pop: a second entry
// would hand out the same image twice.
void ClonePool::Push(Platform::Image& image) {
    image.Object().SetActive(false);
    m_items.emplace_back(&image);
}

void ClonePool::CheckCount(const Platform::ReadContext& ctx, const std::string& path, std::string_view field,
                           int& count) {
    // Only the upper bound is checked here; a count of 0 or less passes unchanged and is reported
    // by Fill.
    if (count <= ContentLimits::kMaxClones) return;
    ctx.Error(path + "/" + std::string(field), std::to_string(count) + " clones is more than the " +
                                                   std::to_string(ContentLimits::kMaxClones) +
                                                   " a cloner may make; it makes " +
                                                   std::to_string(ContentLimits::kMaxClones));
    count = ContentLimits::kMaxClones;
}

void ClonePool::SizeClone(Platform::Image& image, float nativeSizeRatio, float maxSize) {
    const bool ratio = nativeSizeRatio > 0.0f;
    const bool limit = maxSize > 0.0f;
    if (!ratio && !limit) return;
    image.SetNativeSize();
    Platform::LayoutRect& rt = image.Object().Rect();
    Platform::Vector2 size = rt.RectSize();
    // A native size of 200x100 with ratio 0.5 becomes 100x50, and a limit of 80 then brings it to
    // 80x40.
    if (ratio) {
        size = size * nativeSizeRatio;
        LayoutRectExt::SetSize(rt, size);
    }
    const float larger = std::max(size.x, size.y);
    // With no ratio a smaller picture is enlarged to the limit, 40x20 becoming 80x40 for a limit
    // of 80; with a ratio it stays as it is. The test on larger also keeps the division below from
    // dividing by zero.
    if (!limit || larger <= 0.0f || (ratio && larger < maxSize)) return;
    LayoutRectExt::SetSize(rt, size * (maxSize / larger));
}

}  // namespace Velmora::Pretend
