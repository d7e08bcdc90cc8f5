/*
 * Walks the world's live objects and writes their state as JSON. Build starts at each root and
 * AddObject descends from there, both leaving out objects that are being destroyed. WriteFile lays
 * the result of Build out as text by hand, so that each object gets its own line.
 */
#include "platform/SceneDump.h"

#include <fstream>

#include "platform/CanvasGroup.h"
#include "platform/FieldCodec.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/Text.h"
#include "platform/World.h"

namespace Velmora::Platform {

namespace {
// Adds the object's entry before those of its children, so a parent precedes its whole subtree in
// the list. Skipping a destroyed child also skips everything below it.
void AddObject(const SceneObject& o, Json& list) {
    const LayoutRect& rect = o.Rect();
    Json entry = Json::object();
    entry["path"] = o.Path();
    entry["active"] = o.ActiveSelf();
    entry["activeInHierarchy"] = o.ActiveInHierarchy();
    Vector2 pos = rect.AnchoredPosition();
    Vector2 size = rect.RectSize();
    Vector3 scale = rect.LocalScale();
    Vector2 world = rect.WorldPosition();
    entry["pos"] = Json::array({JsonText::FromFloat(pos.x), JsonText::FromFloat(pos.y)});
    entry["size"] = Json::array({JsonText::FromFloat(size.x), JsonText::FromFloat(size.y)});
    entry["scale"] = Json::array({JsonText::FromFloat(scale.x), JsonText::FromFloat(scale.y)});
    entry["rotation"] = JsonText::FromFloat(rect.LocalRotation());
    entry["sibling"] = o.SiblingIndex();
    entry["worldPos"] = Json::array({JsonText::FromFloat(world.x), JsonText::FromFloat(world.y)});
    const Image* image = o.GetBehaviour<Image>();
    // "sprite" and "text" are present in each entry, null without the behaviour, whereas "color"
    // and "alpha" appear just for objects that have an Image or a CanvasGroup.
    entry["sprite"] = image ? Json(image->Sprite()) : Json(nullptr);
    const Text* text = o.GetBehaviour<Text>();
    entry["text"] = text ? Json(text->GetText()) : Json(nullptr);
    if (image) entry["color"] = FieldCodec<Color>::Write(image->GetColor());
    if (const CanvasGroup* group = o.GetBehaviour<CanvasGroup>()) entry["alpha"] = JsonText::FromFloat(group->Alpha());
    Json behaviours = Json::array();
    for (const auto& b : o.Behaviours())
        if (!b->IsDestroying()) behaviours.push_back(std::string(b->TypeName()));
    entry["behaviours"] = std::move(behaviours);
    list.push_back(std::move(entry));
    for (const auto& c : o.Children())
        if (!c->IsDestroying()) AddObject(*c, list);
}
}  // namespace

Json SceneDump::Build(World& world) {
    Json dump = Json::object();
    dump["scene"] = world.Scenes().ActiveSceneName();
    dump["frame"] = world.FrameCount();
    Json objects = Json::array();
    for (const auto& root : world.Roots())
        if (!root->IsDestroying()) AddObject(*root, objects);
    dump["objects"] = std::move(objects);
    return dump;
}

bool SceneDump::WriteFile(World& world, const std::string& path) {
    // Opened before the dump is built, so a path that cannot be written costs no walk of the
    // scene.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        Log::Error("cannot write the scene dump " + path);
        return false;
    }
    // One object per line: easy to read and to diff, still one JSON document.
    Json dump = Build(world);
    // The top-level keys are spelled out here, so a field added to Build's outer object does not
    // reach the file until it is written here too.
    out << "{\"scene\": " << JsonText::Dump(dump["scene"]) << ", \"frame\": " << JsonText::Dump(dump["frame"])
        << ", \"objects\": [";
    const Json& objects = dump["objects"];
    for (std::size_t i = 0; i < objects.size(); ++i) out << (i ? ",\n  " : "\n  ") << JsonText::Dump(objects[i]);
    out << "\n]}\n";
    return static_cast<bool>(out);
}

}  // namespace Velmora::Platform
