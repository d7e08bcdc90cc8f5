/*
 * Copies a subtree in two passes that share one CopyContext. CopyStructure builds the new objects
 * and behaviours and notes in ctx.remap which copy stands for which original; Copy then runs each
 * type's field copier over the collected pairs. Copying fields during the first pass would meet
 * references to objects that have no copy yet.
 */
#include "platform/ObjectCopier.h"

#include <vector>

#include "platform/FieldContext.h"
#include "platform/GameContext.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/TypeRegistry.h"
#include "platform/World.h"

namespace Velmora::Platform {

namespace {
struct BehaviourPair {
    const Behaviour* original;
    Behaviour* copy;
    const TypeInfo* info;
};

std::unique_ptr<SceneObject> CopyStructure(World& world, const SceneObject& original, CopyContext& ctx,
                                           std::vector<BehaviourPair>& pairs) {
    auto copy = world.CreateDetached(original.Name());
    ctx.remap[&original] = copy.get();
    copy->SetActive(original.ActiveSelf());
    const LayoutRect& from = original.Rect();
    LayoutRect& to = copy->Rect();
    to.SetAnchors(from.AnchorMin(), from.AnchorMax());
    to.SetPivot(from.Pivot());
    to.SetAnchoredPosition(from.AnchoredPosition());
    to.SetSizeDelta(from.SizeDelta());
    to.SetLocalScale(from.LocalScale());
    to.SetLocalEulerAngles(from.LocalEulerAngles());
    for (const auto& b : original.Behaviours()) {
        // A behaviour left out here gets no remap entry either, so the field pass has no copy to
        // offer for references to it.
        if (b->IsDestroying()) continue;
        const TypeRegistry& types = world.Context().Types();
        const Behaviour& behaviour = *b;
        // typeid on the reference gives the dynamic type, so the fallback finds the derived class
        // and not Behaviour itself.
        const TypeInfo* info = behaviour.Info() ? behaviour.Info() : types.FindByType(typeid(behaviour));
        if (!info) {
            Log::Error("cannot copy behaviour of unregistered type on " + original.Path());
            continue;
        }
        std::unique_ptr<Behaviour> nb = types.Create(info->name);
        nb->SetEnabled(b->Enabled());
        // The raw pointers are taken before the move below gives nb away; the behaviour itself
        // stays at the same address.
        ctx.remap[b.get()] = nb.get();
        pairs.push_back({b.get(), nb.get(), info});
        copy->AddBehaviour(std::move(nb));
    }
    for (const auto& child : original.Children()) {
        // Leave out what is on its way out, unless the whole original is (then all of it is).
        if (child->IsDestroying() && !original.IsDestroying()) continue;
        copy->AddChild(CopyStructure(world, *child, ctx, pairs));
    }
    return copy;
}
}  // namespace

std::unique_ptr<SceneObject> ObjectCopier::Copy(World& world, const SceneObject& original) {
    CopyContext ctx;
    std::vector<BehaviourPair> pairs;
    auto copy = CopyStructure(world, original, ctx, pairs);
    // Fields last: every reference target inside the subtree has its copy by now.
    for (const BehaviourPair& p : pairs) p.info->copy(*p.original, *p.copy, ctx);
    return copy;
}

}  // namespace Velmora::Platform
