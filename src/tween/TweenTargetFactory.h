/*
 * Builds the adapter through which a tween of kind T animates a scene object, chosen by an
 * authored target type. Create passes the type through a range check, a compile-time kind check
 * and an object check, then calls the matching function from a table. The new adapter must have a
 * live component and offer the interface for T before ownership goes to the caller. A refusal at
 * any stage returns null and can say why.
 */
#pragma once
#include <array>
#include <memory>
#include <string>
#include <type_traits>

#include "platform/SceneObject.h"
#include "tween/ITweenTarget.h"
#include "tween/TargetGroupAlpha.h"
#include "tween/TargetImage.h"
#include "tween/TargetLayoutRect.h"
#include "tween/TargetText.h"
#include "tween/TargetType.h"
#include "tween/TweenTargetBase.h"

namespace Velmora::Tween {

// Makes the adapter for a target type on an object.
using CreateTweenTarget = std::unique_ptr<TweenTargetBase> (*)(Platform::SceneObject& go);

// These functions share one signature so that their addresses fit the factory's table.
inline std::unique_ptr<TweenTargetBase> CreateTargetImage(Platform::SceneObject& go) {
    return std::make_unique<TargetImage>(go);
}
inline std::unique_ptr<TweenTargetBase> CreateTargetGroupAlpha(Platform::SceneObject& go) {
    return std::make_unique<TargetGroupAlpha>(go);
}
inline std::unique_ptr<TweenTargetBase> CreateTargetLayoutRect(Platform::SceneObject& go) {
    return std::make_unique<TargetLayoutRect>(go);
}
inline std::unique_ptr<TweenTargetBase> CreateTargetText(Platform::SceneObject& go) {
    return std::make_unique<TargetText>(go);
}

// Picks the adapter for a tween of carrier kind T from an authored target type.
template <class T>
class TweenTargetFactory {
public:
    // Create indexes this table with the numeric value of the type, so the order here must follow
    // the values of TargetType.
    TweenTargetFactory()
        : m_targets{CreateTargetImage, CreateTargetGroupAlpha, CreateTargetLayoutRect, CreateTargetText} {}

    // An authored number may match no enumerator; this range keeps the table index inside its four
    // entries and has to grow with them.
    static bool IsKnown(TargetType type) {
        const int n = static_cast<int>(type);
        return n >= 0 && n <= 3;
    }

    // Whether the adapter of a type plays kind T at all.
    static constexpr bool Accepts(TargetType type) {
        // Each answer is settled by whether the adapter class derives from ITweenTarget<T>, so no
        // object is needed. A value outside the four cases falls through to false.
        switch (type) {
            case TargetType::Image:
                return std::is_base_of_v<ITweenTarget<T>, TargetImage>;
            case TargetType::GroupAlpha:
                return std::is_base_of_v<ITweenTarget<T>, TargetGroupAlpha>;
            case TargetType::LayoutRect:
                return std::is_base_of_v<ITweenTarget<T>, TargetLayoutRect>;
            case TargetType::Text:
                return std::is_base_of_v<ITweenTarget<T>, TargetText>;
        }
        return false;
    }

    // The adapter of type on go seen as a target for T, or none, with the reason when asked.
    // The kind is checked before the adapter is made, so a refused group-alpha tween adds no
    // group to the object.
    std::unique_ptr<ITweenTarget<T>> Create(TargetType type, Platform::SceneObject* go,
                                            std::string* reason = nullptr) const {
        // The reason is written only on refusal; after a success the caller's string keeps its old
        // content.
        auto refuse = [reason](std::string why) -> std::unique_ptr<ITweenTarget<T>> {
            if (reason) *reason = std::move(why);
            return nullptr;
        };
        // The number is printed because a value out of range has no name to show.
        if (!IsKnown(type))
            return refuse("target type " + std::to_string(static_cast<int>(type)) + " is not one of 0 to 3");
        if (!Accepts(type))
            return refuse(std::string("target type ") + TypeName(type) + " cannot play a " + T::KindName +
                          " tween");
        if (!go) return refuse("there is no object to animate");
        // The index is in range because IsKnown has passed. On the refusals below, the unique_ptr
        // destroys the adapter.
        std::unique_ptr<TweenTargetBase> adapter = m_targets[static_cast<std::size_t>(type)](*go);
        if (!adapter || !adapter->IsTargetAlive())
            return refuse(std::string("the object has no ") + ComponentName(type));
        // The table hands back only the common base, so the interface for T has to be found at run
        // time.
        auto* target = dynamic_cast<ITweenTarget<T>*>(adapter.get());
        if (!target)
            return refuse(std::string("target type ") + TypeName(type) + " cannot play a " + T::KindName +
                          " tween");
        // Both pointers refer to the same object, so the first must let go before the second takes
        // over, or it would be deleted twice. From here on deletion goes through ITweenTarget<T>.
        adapter.release();
        return std::unique_ptr<ITweenTarget<T>>(target);
    }

    static const char* TypeName(TargetType type) {
        switch (type) {
            case TargetType::Image:
                return "Image";
            case TargetType::GroupAlpha:
                return "GroupAlpha";
            case TargetType::LayoutRect:
                return "LayoutRect";
            case TargetType::Text:
                return "Text";
        }
        return "unknown";
    }
    // Names what the object lacks rather than the target type: GroupAlpha, for example, is
    // reported as a missing CanvasGroup.
    static const char* ComponentName(TargetType type) {
        switch (type) {
            case TargetType::Image:
                return "Image";
            case TargetType::GroupAlpha:
                return "CanvasGroup";
            case TargetType::LayoutRect:
                return "layout rectangle";
            case TargetType::Text:
                return "Text";
        }
        return "component";
    }

private:
    // Indexed by TargetType, one function per value.
    std::array<CreateTweenTarget, 4> m_targets;
};

}  // namespace Velmora::Tween
