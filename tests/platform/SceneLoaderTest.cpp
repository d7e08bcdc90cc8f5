/*
 * Loads small JSON scenes and templates through SceneLoader and checks the object trees, the exact
 * error lines and the log output that come back. Two test behaviours, LoaderTarget and
 * LoaderLinker, are registered in a fresh World before each test, so that loaded fields and
 * references can be read back as plain members. The first tests read fixture folders; the later
 * ones write their own content into a temporary folder, because their files are generated,
 * oversized, linked or no regular files. Error lines are compared whole and in order, apart from a
 * few matched by prefix, so a change to a message's wording, its JSON path or the reporting order
 * shows up here.
 */
#include "platform/SceneLoader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/GameContext.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/PlatformTypes.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"
#include "platform/TypeRegistry.h"
#include "platform/World.h"

namespace Velmora::Platform {
namespace {

namespace fs = std::filesystem;

// A plain struct with no Behaviour base, used by LoaderLinker both as a single nested value and as
// a list element.
struct LoaderRecord {
    std::string m_label;
    float m_speed = 1.0f;
    // The visitor gets each member by reference with its key. The string is the key used in the
    // JSON and in error paths, as in m_record/m_label, so renaming one breaks the scene files and
    // the expected lines alike.
    template <class V>
    void Fields(V& v) {
        v("m_label", m_label);
        v("m_speed", m_speed);
    }
};

// The number tells instances apart: references are checked by which m_value they lead to, such as
// 2 for the second target on one object, or 7 and 9 for two targets inside one template instance.
class LoaderTarget : public Behaviour {
public:
    int m_value = 0;
    template <class V>
    void Fields(V& v) {
        v("m_value", m_value);
    }
};

// Has a member for each kind of field under test: references to objects and behaviours, lists,
// nested records, a template path, a flag and an enum. They are public so that the tests can
// compare them directly.
class LoaderLinker : public Behaviour {
public:
    // A handle that could not be resolved tests false, and Get() gives the raw pointer that the
    // tests compare with the object found by path.
    Handle<SceneObject> m_object;
    Handle<LoaderTarget> m_target;
    Handle<Image> m_image;
    std::vector<Handle<SceneObject>> m_objects;
    LoaderRecord m_record;
    std::vector<LoaderRecord> m_records;
    // Holds the path of a template, not a copy of it. It ends up empty when the named template
    // cannot be loaded.
    ObjectTemplate m_template;
    // Starts false, so finding it true after a fault elsewhere in the same behaviour proves that
    // the remaining fields were still read.
    bool m_flag = false;
    // The default differs from the LowerLeft that the basics scene should give, so that check
    // cannot pass on an untouched member.
    TextAlignment m_alignment = TextAlignment::MiddleCenter;
    template <class V>
    void Fields(V& v) {
        // Each key must match the spelling in the scene files; a key that no field claims is
        // reported as an unknown field.
        v("m_object", m_object);
        v("m_target", m_target);
        v("m_image", m_image);
        v("m_objects", m_objects);
        v("m_record", m_record);
        v("m_records", m_records);
        v("m_template", m_template);
        v("m_flag", m_flag);
        v("m_alignment", m_alignment);
    }
};

using Roots = std::vector<std::unique_ptr<SceneObject>>;

// Looks up an object from a path whose first part names a root. For "Canvas/Main/Cup" it picks the
// root Canvas and hands "Main/Cup" to that root's own Find. The result is null when nothing
// matches, and otherwise points into roots, which must outlive it.
SceneObject* Find(const Roots& roots, std::string_view path) {
    std::size_t slash = path.find('/');
    for (const auto& r : roots) {
        // Without a slash the position is npos, and substr(0, npos) is the whole path, so a bare
        // root name is compared in full.
        if (r->Name() != path.substr(0, slash)) continue;
        // The first root of that name decides. If the rest of the path is not below it, a later
        // root of the same name is not tried.
        return slash == std::string_view::npos ? r.get() : r->Find(path.substr(slash + 1));
    }
    return nullptr;
}

// Reduces a list of objects to their names in order, so one comparison checks count, names and
// order together.
std::vector<std::string> Names(const std::vector<std::unique_ptr<SceneObject>>& objects) {
    std::vector<std::string> out;
    for (const auto& o : objects) out.push_back(o->Name());
    return out;
}

// GoogleTest builds a new fixture object for each test, so neither the world nor its registered
// types carry over from one test to the next.
class SceneLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Registration has to come before any load, because the loader looks behaviours up by the
        // type string in the JSON and reports a string it doesn't know.
        Velmora::Platform::RegisterPlatformTypes(world.Context().Types());
        // The string is what scene files write as "type", and also what TypeName() returns for a
        // loaded behaviour.
        world.Context().Types().Register<LoaderTarget>("LoaderTarget");
        world.Context().Types().Register<LoaderLinker>("LoaderLinker");
    }

    // The last folder name matters to the tests: error lines start with it, as in
    // "scenes_errors/scenes/absent.json".
    static fs::path Fixture(const char* name) { return fs::path(VELMORA_FIXTURES_DIR) / name; }

    // Loaders and loaded roots are locals of the test bodies, so they are destroyed before this
    // world is.
    World world;
};

// ---- building objects ----

TEST_F(SceneLoaderTest, BuildsDetachedObjectsWithRectsBehavioursAndFields) {
    SceneLoader loader(world, Fixture("scenes_loader"));
    std::vector<std::string> errors;
    // Starts as the opposite of the expected result, so the check below proves that LoadFile
    // really wrote to it.
    bool usable = false;
    Roots roots = loader.LoadFile("scenes/basics.json", errors, &usable);
    EXPECT_TRUE(errors.empty()) << testing::PrintToString(errors);
    EXPECT_TRUE(usable);
    // An ASSERT, because roots[0] is indexed next and a wrong count has to end the test first.
    ASSERT_EQ(Names(roots), (std::vector<std::string>{"Canvas", "Second"}));
    EXPECT_EQ(Names(roots[0]->Children()), (std::vector<std::string>{"Cup", "Tilted"}));
    // The loaded objects belong to the returned vector; loading by itself adds no root to the
    // world.
    EXPECT_EQ(world.Roots().size(), 0u);

    SceneObject* cup = Find(roots, "Canvas/Cup");
    ASSERT_NE(cup, nullptr);
    EXPECT_FALSE(cup->IsLive());
    EXPECT_FALSE(cup->ActiveSelf());
    EXPECT_TRUE(Find(roots, "Canvas/Tilted")->ActiveSelf());
    const LayoutRect& r = cup->Rect();
    EXPECT_EQ(r.AnchorMin(), (Vector2{0, 0.25f}));
    EXPECT_EQ(r.AnchorMax(), (Vector2{1, 0.75f}));
    EXPECT_EQ(r.Pivot(), (Vector2{0, 1}));
    EXPECT_EQ(r.AnchoredPosition(), (Vector2{10, -20}));
    EXPECT_EQ(r.SizeDelta(), (Vector2{30, 40}));
    EXPECT_EQ(r.LocalScale(), (Vector3{2, 3, 1}));  // two numbers keep z
    EXPECT_EQ(r.LocalEulerAngles(), (Vector3{0, 0, 45}));
    // Tilted gives all three axes for scale and rotation, while Cup's scale lists two numbers and
    // its rotation ends up about z alone.
    const LayoutRect& tilted = Find(roots, "Canvas/Tilted")->Rect();
    EXPECT_EQ(tilted.LocalScale(), (Vector3{1, 2, 3}));
    EXPECT_EQ(tilted.LocalEulerAngles(), (Vector3{10, 20, 30}));
    EXPECT_EQ(Find(roots, "Canvas")->Rect().SizeDelta(), (Vector2{1080, 1920}));

    ASSERT_EQ(cup->Behaviours().size(), 3u);
    auto* image = cup->GetBehaviour<Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->Sprite(), "art/cup");
    EXPECT_FLOAT_EQ(image->GetColor().r, 1.0f);
    EXPECT_FLOAT_EQ(image->GetColor().g, 0.0f);
    // The alpha comes from a byte, 128 of 255 or about 0.502, so it is compared with a small
    // tolerance.
    EXPECT_NEAR(image->GetColor().a, 128.0f / 255.0f, 1e-6);
    EXPECT_FALSE(image->RaycastTarget());
    // Objects that are not live have not been awoken, so a load can be inspected without any
    // behaviour having started.
    EXPECT_FALSE(image->HasAwoken());
    auto* text = cup->GetBehaviour<Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_FALSE(text->Enabled());
    EXPECT_EQ(text->GetText(), "hi");
    EXPECT_EQ(text->FontSize(), 12);
    EXPECT_EQ(text->Alignment(), TextAlignment::UpperRight);
    EXPECT_EQ(text->TypeName(), "Text");
    auto* linker = cup->GetBehaviour<LoaderLinker>();
    ASSERT_NE(linker, nullptr);
    EXPECT_TRUE(linker->Enabled());
    EXPECT_TRUE(linker->m_flag);
    EXPECT_EQ(linker->m_alignment, TextAlignment::LowerLeft);  // by number
    EXPECT_EQ(linker->m_record.m_label, "fast");
    EXPECT_FLOAT_EQ(linker->m_record.m_speed, 2.5f);
    ASSERT_EQ(linker->m_records.size(), 2u);
    EXPECT_EQ(linker->m_records[0].m_label, "a");
    // 1.0 is also the member's default, while the second record has a value of its own, which
    // shows that list elements are filled independently.
    EXPECT_FLOAT_EQ(linker->m_records[0].m_speed, 1.0f);
    EXPECT_FLOAT_EQ(linker->m_records[1].m_speed, 0.5f);
    EXPECT_EQ(linker->m_template.path, "templates/leaf.json");
    // The field's template was checked by loading it.
    std::vector<std::string> more;
    // A separate error list is used so that anything reported by this call can be told apart from
    // what the load reported.
    const SceneObject* leaf = loader.Prototype("templates/leaf.json", more);
    ASSERT_NE(leaf, nullptr);
    EXPECT_EQ(leaf->Name(), "Leaf");
    EXPECT_TRUE(more.empty());
}

TEST_F(SceneLoaderTest, ResolvesReferencesToObjectsAndToTheNthBehaviourOfAType) {
    SceneLoader loader(world, Fixture("scenes_loader"));
    std::vector<std::string> errors;
    Roots roots = loader.LoadFile("scenes/refs.json", errors);
    EXPECT_TRUE(errors.empty()) << testing::PrintToString(errors);
    SceneObject* cup = Find(roots, "Canvas/Main/Cup");
    ASSERT_NE(cup, nullptr);
    auto* linker = Find(roots, "Canvas")->GetBehaviour<LoaderLinker>();
    ASSERT_NE(linker, nullptr);
    // m_object, m_target and m_image all lead to the same object, Cup. The type of the handle
    // decides whether the object itself or one of its behaviours is stored.
    EXPECT_EQ(linker->m_object.Get(), cup);
    // Collects the behaviours of this one type only, in the order they sit on the object, which is
    // the order the reference's index counts in. The Image on Cup does not shift it.
    std::vector<LoaderTarget*> targets = cup->GetBehaviours<LoaderTarget>();
    ASSERT_EQ(targets.size(), 2u);
    EXPECT_EQ(linker->m_target.Get(), targets[1]);  // "index": 1 is the second of that type
    EXPECT_EQ(linker->m_target->m_value, 2);
    EXPECT_EQ(linker->m_image.Get(), cup->GetBehaviour<Image>());
    ASSERT_EQ(linker->m_objects.size(), 3u);
    EXPECT_EQ(linker->m_objects[0].Get(), Find(roots, "Canvas"));
    EXPECT_EQ(linker->m_objects[1].Get(), Find(roots, "Other/Leaf"));  // from another root
    // An entry that refers to nothing keeps its place as an empty handle, so the list still has
    // three elements and later indices do not move.
    EXPECT_FALSE(linker->m_objects[2]);
}

TEST_F(SceneLoaderTest, TemplateInstancesAreCopiesWithOverridesAndReferencesIntoTheCopy) {
    SceneLoader loader(world, Fixture("scenes_loader"));
    std::vector<std::string> errors;
    Roots roots = loader.LoadFile("scenes/instances.json", errors);
    EXPECT_TRUE(errors.empty()) << testing::PrintToString(errors);
    // Asks the loader that has just built the instances, so the copies are compared with the
    // prototype it keeps for them.
    const SceneObject* prototype = loader.Prototype("templates/badge.json", errors);
    ASSERT_NE(prototype, nullptr);
    EXPECT_EQ(prototype->Name(), "Badge");

    SceneObject* left = Find(roots, "Canvas/Left");
    SceneObject* right = Find(roots, "Canvas/Right");
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    // The instance's name replaces that of the template's root. The copy is not put under a
    // further object called Badge.
    EXPECT_EQ(Find(roots, "Canvas/Badge"), nullptr);

    // Without overrides the template's own values hold.
    EXPECT_TRUE(left->ActiveSelf());
    EXPECT_EQ(left->Rect().AnchoredPosition(), (Vector2{5, 6}));
    EXPECT_EQ(left->Rect().SizeDelta(), (Vector2{180, 180}));
    EXPECT_EQ(Names(left->Children()), (std::vector<std::string>{"Shine"}));
    ASSERT_EQ(left->Behaviours().size(), 2u);

    // Overrides replace name, active and the rect keys given; behaviours and children append.
    EXPECT_FALSE(right->ActiveSelf());
    EXPECT_EQ(right->Rect().AnchoredPosition(), (Vector2{300, 500}));
    // The override gave a position and a rotation but no size, so the size is still the template's
    // 180 by 180.
    EXPECT_EQ(right->Rect().SizeDelta(), (Vector2{180, 180}));
    EXPECT_FLOAT_EQ(right->Rect().LocalRotation(), 15.0f);
    EXPECT_EQ(Names(right->Children()), (std::vector<std::string>{"Shine", "Extra"}));
    ASSERT_EQ(right->Behaviours().size(), 3u);
    // The template's own behaviours come first and the added one last, so indices into the
    // template's behaviours stay valid in an instance.
    EXPECT_EQ(right->Behaviours()[0]->TypeName(), "Image");
    EXPECT_EQ(right->Behaviours()[1]->TypeName(), "LoaderLinker");
    EXPECT_EQ(right->Behaviours()[2]->TypeName(), "LoaderTarget");

    // The template's internal references point into each copy, never at the prototype.
    const SceneObject* protoShine = prototype->FindChild("Shine");
    auto* protoLinker = prototype->GetBehaviour<LoaderLinker>();
    ASSERT_NE(protoLinker, nullptr);
    EXPECT_EQ(protoLinker->m_object.Get(), protoShine);
    for (SceneObject* copy : {left, right}) {
        auto* linker = copy->GetBehaviour<LoaderLinker>();
        ASSERT_NE(linker, nullptr);
        SceneObject* shine = copy->FindChild("Shine");
        EXPECT_EQ(linker->m_object.Get(), shine);
        // Catches a copy that takes over the prototype's handles unchanged: that handle would
        // still point at an object named Shine, only the wrong one.
        EXPECT_NE(linker->m_object.Get(), protoShine);
        ASSERT_TRUE(linker->m_target);
        EXPECT_EQ(linker->m_target.Get(), shine->GetBehaviour<LoaderTarget>());
        EXPECT_EQ(linker->m_target->m_value, 7);
    }

    // The scene's own references reach into an instance, by the instance's name.
    auto* pointer = Find(roots, "Canvas/Pointer")->GetBehaviour<LoaderLinker>();
    EXPECT_EQ(pointer->m_object.Get(), right->FindChild("Shine"));
    // Two targets live inside Right: the one on Shine holds 7 and the one appended to the
    // instance's root holds 9. The value below confirms that the reference chose the root's.
    EXPECT_EQ(pointer->m_target.Get(), right->GetBehaviour<LoaderTarget>());
    EXPECT_EQ(pointer->m_target->m_value, 9);

    // A template inside a template: its reference follows both copies.
    SceneObject* framed = Find(roots, "Canvas/Framed");
    ASSERT_NE(framed, nullptr);
    SceneObject* innerShine = Find(roots, "Canvas/Framed/Inner/Shine");
    ASSERT_NE(innerShine, nullptr);
    // The outer template refers into the inner instance, and the inner template refers to its own
    // child. After both rounds of copying the two handles must meet in the same Shine.
    EXPECT_EQ(framed->GetBehaviour<LoaderLinker>()->m_object.Get(), innerShine);
    EXPECT_EQ(Find(roots, "Canvas/Framed/Inner")->GetBehaviour<LoaderLinker>()->m_object.Get(), innerShine);
}

TEST_F(SceneLoaderTest, PrototypesAreCachedAndTheirFaultsReportedOnce) {
    SceneLoader loader(world, Fixture("scenes_errors"));
    std::vector<std::string> errors;
    const SceneObject* first = loader.Prototype("templates/self.json", errors);
    // The "." segment is dropped before the cache lookup, so both spellings give the same
    // prototype pointer and the fault inside the template is not reported again.
    const SceneObject* again = loader.Prototype("templates/./self.json", errors);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, again);
    EXPECT_EQ(errors.size(), 1u);
    // The scene uses the template that has already been reported, so the same list gets no second
    // line for it.
    loader.LoadFile("scenes/self_template.json", errors);
    EXPECT_EQ(errors.size(), 1u);

    errors.clear();
    EXPECT_EQ(loader.Prototype("templates/nope.json", errors), nullptr);
    // A failed read is remembered as well: two requests for the missing file leave one line in the
    // list.
    EXPECT_EQ(loader.Prototype("templates/nope.json", errors), nullptr);
    EXPECT_EQ(errors, (std::vector<std::string>{"scenes_errors/templates/nope.json: /: file not found"}));
    errors.clear();
    // That file exists and loads when scenes_loader is the content folder, so null here comes from
    // the path leaving the folder and not from a missing file.
    EXPECT_EQ(loader.Prototype("../scenes_loader/templates/leaf.json", errors), nullptr);
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "scenes_errors/../scenes_loader/templates/leaf.json: /: the path must "
                          "stay inside the content folder"}));
}

TEST_F(SceneLoaderTest, AFieldTemplateThatIncludesTheTemplateNamingItIsNoLoop) {
    // spawner names spawned in a field; spawned includes spawner as a child. Either order.
    for (const char* first : {"templates/spawner.json", "templates/spawned.json"}) {
        // A new loader for each order, so the second round starts without the prototypes cached by
        // the first.
        SceneLoader loader(world, Fixture("scenes_loader"));
        std::vector<std::string> errors;
        ASSERT_NE(loader.Prototype(first, errors), nullptr) << first;
        const SceneObject* spawner = loader.Prototype("templates/spawner.json", errors);
        const SceneObject* spawned = loader.Prototype("templates/spawned.json", errors);
        EXPECT_TRUE(errors.empty()) << first << ": " << testing::PrintToString(errors);
        ASSERT_NE(spawner, nullptr);
        ASSERT_NE(spawned, nullptr);
        EXPECT_EQ(spawner->GetBehaviour<LoaderLinker>()->m_template.path, "templates/spawned.json");
        ASSERT_NE(spawned->Find("Next"), nullptr);
        // Next is the copy of spawner inside spawned, recognised by its LoaderLinker. The chain
        // ends there, because that linker's template field holds a path and is not expanded into
        // children.
        EXPECT_NE(spawned->Find("Next")->GetBehaviour<LoaderLinker>(), nullptr);
    }
}

// ---- faults: one line each, the item skipped, the rest loaded ----

using Check = std::function<void(const Roots&)>;

// One faulty scene file with what it must report and what must survive. The scene member is the
// file name without folder or extension.
struct FaultCase {
    const char* scene;
    std::vector<std::string> expected;  // whole lines; a line ending in "*" is a prefix
    Check rest;                         // what still loaded and what was skipped
};

// Compares one error line with its pattern. A trailing star is cut off and the rest must start the
// line, so "/: not valid JSON: *" accepts any parser detail. Without a star the whole line must be
// equal.
bool Matches(const std::string& line, const std::string& expected) {
    // The emptiness test has to come first, since back() on an empty string is undefined.
    if (!expected.empty() && expected.back() == '*')
        return line.starts_with(std::string_view(expected).substr(0, expected.size() - 1));
    return line == expected;
}

// Checks the healthy object that the faulty scenes place beside the fault. A failed ASSERT leaves
// only this helper, so the calling check goes on with its own lines.
void ExpectKeepLoaded(const Roots& roots) {
    SceneObject* keep = Find(roots, "Root/Keep");
    ASSERT_NE(keep, nullptr);
    ASSERT_NE(keep->GetBehaviour<LoaderTarget>(), nullptr);
    EXPECT_EQ(keep->GetBehaviour<LoaderTarget>()->m_value, 5);
}

// For faults of the file as a whole, such as a missing format or broken JSON, where no object may
// be returned.
void ExpectNothingLoaded(const Roots& roots) {
    EXPECT_TRUE(roots.empty());
}

// Gives the linker on Root/Linked, or null when either the object or the behaviour is missing, so
// callers assert on the result before using it.
LoaderLinker* LinkedOf(const Roots& roots) {
    SceneObject* linked = Find(roots, "Root/Linked");
    return linked ? linked->GetBehaviour<LoaderLinker>() : nullptr;
}

// The table is built on the first call and kept until the program ends, so the returned reference
// stays valid. The order of the lines within a case is part of the check.
const std::vector<FaultCase>& FaultCases() {
    static const std::vector<FaultCase> cases = {
        {"unknown_type",
         {"scenes_errors/scenes/unknown_type.json: /objects/0/behaviours/0/type: unknown type "
          "\"NoSuchType\""},
         [](const Roots& roots) {
             ExpectKeepLoaded(roots);
             SceneObject* root = Find(roots, "Root");
             // The entry of unknown type was at index 0 in the file. It leaves no gap: the known
             // behaviour is the only one on the object.
             ASSERT_EQ(root->Behaviours().size(), 1u);
             EXPECT_EQ(root->GetBehaviour<LoaderTarget>()->m_value, 3);
         }},
        {"unknown_field",
         {"scenes_errors/scenes/unknown_field.json: /objects/0/behaviours/0/m_colour: unknown field"},
         [](const Roots& roots) {
             ExpectKeepLoaded(roots);
             ASSERT_NE(Find(roots, "Root")->GetBehaviour<LoaderTarget>(), nullptr);
             EXPECT_EQ(Find(roots, "Root")->GetBehaviour<LoaderTarget>()->m_value, 3);
         }},
        {"wrong_type",
         {"scenes_errors/scenes/wrong_type.json: /objects/0/behaviours/0/m_value: expected a whole number, "
          "got a "
          "string"},
         [](const Roots& roots) {
             ExpectKeepLoaded(roots);
             ASSERT_NE(Find(roots, "Root")->GetBehaviour<LoaderTarget>(), nullptr);
             // 0 is the member's default. The value of the wrong type is dropped, while the
             // behaviour holding it stays.
             EXPECT_EQ(Find(roots, "Root")->GetBehaviour<LoaderTarget>()->m_value, 0);
         }},
        {"wrong_type_nested",
         {"scenes_errors/scenes/wrong_type_nested.json: /objects/0/children/1/behaviours/0/m_record/m_label: "
          "expected a string, got a number"},
         [](const Roots& roots) {
             ExpectKeepLoaded(roots);
             LoaderLinker* linker = LinkedOf(roots);
             ASSERT_NE(linker, nullptr);
             EXPECT_TRUE(linker->m_flag);
             // Only the faulty member of the nested record keeps its default; its neighbour
             // m_speed is still read as 3.
             EXPECT_EQ(linker->m_record.m_label, "");
             EXPECT_FLOAT_EQ(linker->m_record.m_speed, 3.0f);
         }},
        {"unknown_key",
         {"scenes_errors/scenes/unknown_key.json: /objects/0/children/1/colour: unknown field"},
         [](const Roots& roots) {
             ExpectKeepLoaded(roots);
             EXPECT_NE(Find(roots, "Root/Odd"), nullptr);
         }},
        {"missing_name",
         {"scenes_errors/scenes/missing_name.json: /objects/0/children/1/name: missing"},
         [](const Roots& roots) {
             ExpectKeepLoaded(roots);
             // An object without a name is left out altogether, so Keep is the only child.
             EXPECT_EQ(Find(roots, "Root")->ChildCount(), 1u);
         }},
        {"unresolved_ref",
         {"scenes_errors/scenes/unresolved_ref.json: /objects/0/children/1/behaviours/0/m_object: reference "
          "\"Root/Nope\" names no object in this file"},
         [](const Roots& roots) {
             ExpectKeepLoaded(roots);
             LoaderLinker* linker = LinkedOf(roots);
             ASSERT_NE(linker, nullptr);
             EXPECT_FALSE(linker->m_object);
             // Both references belong to the same behaviour: the one that fails stays empty
             // without stopping the other from being resolved.
             EXPECT_EQ(linker->m_target.Get(), Find(roots, "Root/Keep")->GetBehaviour<LoaderTarget>());
         }},
        {"ref_no_behaviour",
         {"scenes_errors/scenes/ref_no_behaviour.json: /objects/0/children/1/behaviours/0/m_target: "
          "reference "
          "\"Root/Keep\": no behaviour of the field's type at index 1"},
         [](const Roots& roots) {
             ExpectKeepLoaded(roots);
             LoaderLinker* linker = LinkedOf(roots);
             ASSERT_NE(linker, nullptr);
             // Keep does have a LoaderTarget, but only at index 0. The loader does not fall back
             // to it when index 1 is asked for.
             EXPECT_FALSE(linker->m_target);
             EXPECT_EQ(linker->m_object.Get(), Find(roots, "Root/Keep"));
         }},
        {"self_template",
         {"scenes_errors/templates/self.json: /objects/0/children/0/template: template includes itself: "
          "templates/self.json -> templates/self.json"},
         [](const Roots& roots) {
             ExpectKeepLoaded(roots);
             EXPECT_NE(Find(roots, "Root/Mine/Fine"), nullptr);
             // The template is loaded once and only the child that would include it again is cut,
             // so its other child, Fine, is still there.
             EXPECT_EQ(Find(roots, "Root/Mine/Again"), nullptr);
         }},
        {"cycle_template",
         {"scenes_errors/templates/cycle_b.json: /objects/0/children/0/template: template includes itself: "
          "templates/cycle_a.json -> templates/cycle_b.json -> templates/cycle_a.json"},
         [](const Roots& roots) {
             ExpectKeepLoaded(roots);
             EXPECT_NE(Find(roots, "Root/Loop/ToB/InB"), nullptr);
             // cycle_a includes cycle_b, which includes cycle_a again. The cut falls on the
             // reference that closes the ring, so ToB and its child InB survive and the line names
             // cycle_b.json.
             EXPECT_EQ(Find(roots, "Root/Loop/ToB/ToA"), nullptr);
         }},
        {"missing_template",
         {"scenes_errors/scenes/missing_template.json: /objects/0/children/1/template: no template file "
          "\"templates/nope.json\""},
         [](const Roots& roots) {
             ExpectKeepLoaded(roots);
             // If a child's template is missing, the child is dropped with it; no empty object
             // takes its place.
             EXPECT_EQ(Find(roots, "Root/Ghost"), nullptr);
         }},
        {"two_roots_template",
         {"scenes_errors/templates/two_roots.json: /objects: a template holds exactly one root object, found "
          "2"},
         [](const Roots& roots) {
             ExpectKeepLoaded(roots);
             EXPECT_NE(Find(roots, "Root/Pair"), nullptr);  // the first root is used
         }},
        {"field_template",
         {"scenes_errors/scenes/field_template.json: /objects/0/children/1/behaviours/0/m_template: no "
          "template "
          "file \"templates/nope.json\""},
         [](const Roots& roots) {
             ExpectKeepLoaded(roots);
             LoaderLinker* linker = LinkedOf(roots);
             ASSERT_NE(linker, nullptr);
             // Unlike a child's template, a bad template in a field costs only the field: the
             // object and its behaviour remain.
             EXPECT_TRUE(linker->m_template.Empty());
             EXPECT_TRUE(linker->m_flag);
         }},
        {"field_template_broken",
         {"scenes_errors/scenes/field_template_broken.json: /objects/0/children/1/behaviours/0/m_template: "
          "template \"templates/broken.json\" cannot be loaded",
          "scenes_errors/templates/broken.json: /: not valid JSON: *"},
         [](const Roots& roots) {
             ExpectKeepLoaded(roots);
             LoaderLinker* linker = LinkedOf(roots);
             ASSERT_NE(linker, nullptr);
             EXPECT_TRUE(linker->m_template.Empty());
             EXPECT_TRUE(linker->m_flag);
         }},
        {"bad_rect",
         {"scenes_errors/scenes/bad_rect.json: /objects/0/children/1/rect/pos: expected an array of 2 "
          "numbers, got "
          "a string"},
         [](const Roots& roots) {
             ExpectKeepLoaded(roots);
             SceneObject* placed = Find(roots, "Root/Placed");
             ASSERT_NE(placed, nullptr);
             // The position keeps its default of zero while the size in the same rect is still
             // applied, so rect keys fail one by one.
             EXPECT_EQ(placed->Rect().AnchoredPosition(), (Vector2{0, 0}));
             EXPECT_EQ(placed->Rect().SizeDelta(), (Vector2{7, 8}));
         }},
        {"behaviours_not_array",
         {"scenes_errors/scenes/behaviours_not_array.json: /objects/0/children/1/behaviours: expected an "
          "array, "
          "got an object"},
         [](const Roots& roots) {
             ExpectKeepLoaded(roots);
             ASSERT_NE(Find(roots, "Root/Flat"), nullptr);
             // The object survives without behaviours, because a value that is no array is skipped
             // as a whole.
             EXPECT_TRUE(Find(roots, "Root/Flat")->Behaviours().empty());
         }},
        {"missing_format",
         {"scenes_errors/scenes/missing_format.json: /format: missing, expected \"velmora-scene/1\""},
         ExpectNothingLoaded},
        {"wrong_format",
         {"scenes_errors/scenes/wrong_format.json: /format: unsupported format \"velmora-scene/2\", expected "
          "\"velmora-scene/1\""},
         ExpectNothingLoaded},
        {"broken", {"scenes_errors/scenes/broken.json: /: not valid JSON: *"}, ExpectNothingLoaded},
        {"absent", {"scenes_errors/scenes/absent.json: /: file not found"}, ExpectNothingLoaded},
        // Siblings of one name could not be told apart by path; cousins of one name can.
        {"duplicate_names",
         {"scenes_errors/scenes/duplicate_names.json: /objects/0/children/2/name: another object under the same "
          "parent is already named \"Tap\"; paths reach only the first",
          "scenes_errors/scenes/duplicate_names.json: /objects/1/name: another object under the same parent is "
          "already named \"Root\"; paths reach only the first"},
         [](const Roots& roots) {
             ExpectKeepLoaded(roots);
             EXPECT_EQ(roots.size(), 2u);
             EXPECT_EQ(Find(roots, "Root")->ChildCount(), 4u) << "both are still loaded";
         }},
    };
    return cases;
}

TEST_F(SceneLoaderTest, EachFaultIsOneLineWithFileAndJsonPathAndTheRestLoads) {
    for (const FaultCase& c : FaultCases()) {
        SCOPED_TRACE(c.scene);
        // Made anew for each case, so the counts below cover this case's load only.
        LogCapture log;
        // A new loader for each case matters because a template's faults are reported only once
        // per loader; a shared one could hide a line that a later case expects.
        SceneLoader loader(world, Fixture("scenes_errors"));
        std::vector<std::string> errors;
        Roots roots = loader.LoadFile(std::string("scenes/") + c.scene + ".json", errors);
        // Stops before the loop when the counts differ, since the loop indexes both lists
        // together.
        ASSERT_EQ(errors.size(), c.expected.size()) << testing::PrintToString(errors);
        for (std::size_t i = 0; i < errors.size(); ++i) {
            EXPECT_TRUE(Matches(errors[i], c.expected[i])) << errors[i] << "\n  expected " << c.expected[i];
            EXPECT_EQ(log.CountContaining(errors[i]), 1);
        }
        // With each expected line found once in the log, an equal total shows that no further
        // error was logged.
        EXPECT_EQ(log.Count(LogLevel::Error), static_cast<int>(c.expected.size()));
        c.rest(roots);
    }
}

TEST_F(SceneLoaderTest, LoggingCanBeTurnedOff) {
    LogCapture log;
    SceneLoader loader(world, Fixture("scenes_errors"));
    // Switches off the log output only; the caller's list still receives the line.
    loader.SetLogErrors(false);
    std::vector<std::string> errors;
    loader.LoadFile("scenes/unknown_type.json", errors);
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// ---- how many objects a file may make ----

std::size_t ObjectsIn(const SceneObject& object) {
    std::size_t n = 1;
    for (const auto& child : object.Children()) n += ObjectsIn(*child);
    return n;
}

TEST_F(SceneLoaderTest, TemplatesThatMultiplyEachOtherAreCountedBeforeAnyIsCopied) {
    // fan1 lists fan2 ten times, fan2 fan3, ... fan8: fan1 would make 11111111 objects. fan3 is
    // the first past the limit: refused whole, without a single copy, so fan2 makes only itself.
    SceneLoader::PrototypeCache cache;
    SceneLoader loader(world, Fixture("scenes_limits"), &cache);
    std::vector<std::string> errors;
    Roots roots = loader.LoadFile("scenes/fanout.json", errors);
    // fan4 expands to 1 + 10 + 100 + 1000 + 10000 = 11111 objects. After nine of them fan3 stands
    // at 1 + 9 * 11111 = 100000, which is still allowed, so the tenth, at index 9, passes the
    // limit and the total becomes 111111.
    std::vector<std::string> expected = {
        "scenes_limits/templates/fan3.json: /objects/0/children/9: the template would make 111111 objects "
        "once the templates in it are expanded, more than 100000; the limit is passed here, so the template "
        "is not loaded"};
    // fan3's own fault appears once, but each of the ten places in fan2 that wanted it gets a
    // line. fan1 copies fan2 ten times without repeating them.
    for (int i = 0; i < 10; ++i)
        expected.push_back("scenes_limits/templates/fan2.json: /objects/0/children/" + std::to_string(i) +
                           "/template: template \"templates/fan3.json\" cannot be loaded");
    EXPECT_EQ(errors, expected);
    ASSERT_EQ(roots.size(), 1u);
    EXPECT_EQ(Names(roots[0]->Children()), (std::vector<std::string>{"Keep", "Fan", "After"}));
    EXPECT_EQ(ObjectsIn(*roots[0]), 14u) << "Root, Keep, After, and fan1 with its ten fan2";
    ASSERT_TRUE(cache.count("templates/fan3.json"));
    // A refused template stays in the cache as a null entry, unlike fan4, which has no entry
    // because it was never built.
    EXPECT_EQ(cache.at("templates/fan3.json"), nullptr);
    EXPECT_FALSE(cache.count("templates/fan4.json")) << "nothing under the refused template was built";
}

TEST_F(SceneLoaderTest, ASceneThatPassesTheObjectLimitKeepsWhatComesBeforeThePointWhereItPasses) {
    // Root, Keep, then a template of exactly 100000 objects: the limit is passed inside it.
    SceneLoader::PrototypeCache cache;
    SceneLoader loader(world, Fixture("scenes_limits"), &cache);
    std::vector<std::string> errors;
    bool usable = false;
    Roots roots = loader.LoadFile("scenes/crowd.json", errors, &usable);
    // Root, Keep and the template come to 100002, so the reported 100003 also counts an object
    // outside the template: the total is for the whole file and does not stop where the limit is
    // passed.
    EXPECT_EQ(errors,
              (std::vector<std::string>{
                  "scenes_limits/scenes/crowd.json: /objects/0/children/1: the file would make 100003 "
                  "objects once its templates are expanded, more than 100000; the limit is passed here, "
                  "so this object and the ones after it are left out"}));
    // Cutting a scene short at the limit still counts as a usable load, unlike a file that could
    // not be read at all.
    EXPECT_TRUE(usable);
    ASSERT_EQ(roots.size(), 1u);
    EXPECT_EQ(Names(roots[0]->Children()), std::vector<std::string>{"Keep"});
    EXPECT_FALSE(cache.count("big/full.json")) << "the template past the limit was never built";
}

TEST_F(SceneLoaderTest, ATemplateOfExactlyTheObjectLimitLoads) {
    SceneLoader loader(world, Fixture("scenes_limits"));
    std::vector<std::string> errors;
    const SceneObject* full = loader.Prototype("big/full.json", errors);
    EXPECT_TRUE(errors.empty()) << testing::PrintToString(errors);
    ASSERT_NE(full, nullptr);
    // The limit is inclusive: 100000 objects load, and one more is refused.
    EXPECT_EQ(ObjectsIn(*full), 100000u);
}

TEST_F(SceneLoaderTest, TheTemplatesOneLoadReadsAreHeldToALimitTogether) {
    // Two field templates of 100000 objects each, each within the limit of a file: the second
    // read would bring the templates kept for this load past 200000.
    SceneLoader::PrototypeCache cache;
    SceneLoader loader(world, Fixture("scenes_limits"), &cache);
    std::vector<std::string> errors;
    Roots roots = loader.LoadFile("scenes/fields.json", errors);
    // The later field is read first (what a file defers is read last in, first out), with
    // fan4 to fan8 under it: 112345 objects; then full's 100000 would pass the limit.
    EXPECT_EQ(errors,
              (std::vector<std::string>{
                  "scenes_limits/big/full.json: /objects: with its 100000 objects the templates read for "
                  "this load would make 212345, more than 200000; the template is not loaded",
                  "scenes_limits/scenes/fields.json: /objects/0/children/0/behaviours/0: template "
                  "\"big/full.json\" cannot be loaded"}));
    ASSERT_EQ(roots.size(), 1u);
    ASSERT_NE(cache.at("big/twin.json"), nullptr);
    EXPECT_EQ(cache.at("big/full.json"), nullptr);
    // The next load has a budget of its own.
    errors.clear();
    // This loader is not handed the cache above, so the refusal recorded there plays no part.
    SceneLoader next(world, Fixture("scenes_limits"));
    EXPECT_NE(next.Prototype("big/full.json", errors), nullptr);
    EXPECT_TRUE(errors.empty()) << testing::PrintToString(errors);
}

// ---- limits ----

class SceneLoaderLimitsTest : public SceneLoaderTest {
protected:
    void SetUp() override {
        // The base set-up must still run, or the types used in the written scenes would not be
        // registered.
        SceneLoaderTest::SetUp();
        std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(test.begin(), test.end(), '/', '_');  // parameterised names
        // The process id and the test's name keep tests that run at the same time out of each
        // other's folder.
        dir = fs::temp_directory_path() / ("velmora_limits_" + std::to_string(::getpid()) + "_" + test);
        // Clears what an aborted run with the same process id and test name may have left behind.
        fs::remove_all(dir);
        fs::create_directories(dir / "content" / "scenes");
        fs::create_directories(dir / "content" / "templates");
    }
    // remove_all deletes symbolic links themselves and does not follow them, so the links made by
    // derived fixtures do not get in its way.
    void TearDown() override { fs::remove_all(dir); }
    // The path is relative to the content folder and its parent folder must exist, since a stream
    // creates none. The temporary stream closes at the end of the statement, so the text is on
    // disk before a loader opens the file.
    void Write(const std::string& rel, const std::string& text) {
        std::ofstream(dir / "content" / rel) << text;
    }
    // The parent of the content folder and not the folder itself, which leaves room for files
    // beside it that a loader must not reach.
    fs::path dir;
};

TEST_F(SceneLoaderLimitsTest, ObjectsNestedDeeperThanTheLimitAreSkipped) {
    // Root (level 1) holds Keep and a chain D2 .. D65: D65 is one level too deep.
    std::string chain = "{\"name\": \"D65\"}";
    // Built from the inside out: it starts with D65 and wraps each level around the text so far,
    // ending with D2 as the outermost.
    for (int level = 64; level >= 2; --level)
        chain = "{\"name\": \"D" + std::to_string(level) + "\", \"children\": [" + chain + "]}";
    Write("scenes/deep.json",
          "{\"format\": \"velmora-scene/1\", \"objects\": [{\"name\": \"Root\", \"children\": ["
          "{\"name\": \"Keep\"}, " +
              chain + "]}]}");
    SceneLoader loader(world, dir / "content");
    std::vector<std::string> errors;
    Roots roots = loader.LoadFile("scenes/deep.json", errors);
    std::string path = "/objects/0/children/1";
    // D2 is Root's child at index 1, after Keep. Each level from 3 to 65 is an only child, which
    // adds 63 times "/children/0".
    for (int level = 3; level <= 65; ++level) path += "/children/0";
    EXPECT_EQ(errors, (std::vector<std::string>{"content/scenes/deep.json: " + path +
                                                ": objects nested deeper than 64 levels"}));
    ASSERT_EQ(roots.size(), 1u);
    EXPECT_NE(roots[0]->FindChild("Keep"), nullptr);
    std::string d64 = "D2";
    for (int level = 3; level <= 64; ++level) d64 += "/D" + std::to_string(level);
    SceneObject* deepest = roots[0]->Find(d64);
    ASSERT_NE(deepest, nullptr);
    // D64 is on the last level allowed. It is loaded, but without the child that was refused.
    EXPECT_EQ(deepest->ChildCount(), 0u);
}

TEST_F(SceneLoaderLimitsTest, TemplatesNestedDeeperThanTheLimitAreSkipped) {
    // The scene includes t1, t1 includes t2, ... t16 would include t17: one too many.
    for (int i = 1; i <= 17; ++i) {
        // Each template includes the next one, and t17 ends the chain without a child. An instance
        // takes the name N and its number in place of the T name of the template's root.
        std::string child = i < 17
                                ? ", \"children\": [{\"name\": \"N" + std::to_string(i + 1) +
                                      "\", \"template\": \"templates/t" + std::to_string(i + 1) + ".json\"}]"
                                : std::string();
        Write("templates/t" + std::to_string(i) + ".json",
              "{\"format\": \"velmora-scene/1\", \"objects\": [{\"name\": \"T" + std::to_string(i) + "\"" +
                  child + "}]}");
    }
    Write("scenes/nest.json",
          "{\"format\": \"velmora-scene/1\", \"objects\": [{\"name\": \"Root\", \"children\": ["
          "{\"name\": \"Keep\"}, {\"name\": \"N1\", \"template\": \"templates/t1.json\"}]}]}");
    SceneLoader loader(world, dir / "content");
    std::vector<std::string> errors;
    Roots roots = loader.LoadFile("scenes/nest.json", errors);
    // The scene's use of t1 is level 1, so t16 is level 16 and its reference to t17 would be level
    // 17. The line names t16.json, where that reference is written.
    EXPECT_EQ(errors, (std::vector<std::string>{"content/templates/t16.json: /objects/0/children/0/template: "
                                                "templates nested deeper than 16 levels"}));
    ASSERT_EQ(roots.size(), 1u);
    EXPECT_NE(roots[0]->FindChild("Keep"), nullptr);
    std::string path = "N1";
    // The path is relative to Root and uses the instance names, N1/N2 and so on down to N16.
    for (int i = 2; i <= 16; ++i) path += "/N" + std::to_string(i);
    SceneObject* n16 = roots[0]->Find(path);
    ASSERT_NE(n16, nullptr);
    EXPECT_EQ(n16->ChildCount(), 0u);
}

TEST_F(SceneLoaderLimitsTest, AFlatFileOfMoreObjectsThanTheLimitStopsAtTheLimit) {
    // No templates at all: the count is the same for plain objects.
    std::string objects;
    // Makes O0 to O100000, one more than the limit, with a comma before each but the first.
    for (int i = 0; i < 100001; ++i)
        objects += (i ? ",{\"name\":\"O" : "{\"name\":\"O") + std::to_string(i) + "\"}";
    Write("scenes/flat.json", "{\"format\": \"velmora-scene/1\", \"objects\": [" + objects + "]}");
    SceneLoader loader(world, dir / "content");
    std::vector<std::string> errors;
    Roots roots = loader.LoadFile("scenes/flat.json", errors);
    EXPECT_EQ(errors,
              (std::vector<std::string>{
                  "content/scenes/flat.json: /objects/100000: the file would make 100001 objects once its "
                  "templates are expanded, more than 100000; the limit is passed here, so this object and "
                  "the ones after it are left out"}));
    ASSERT_EQ(roots.size(), 100000u);
    // Exactly the first 100000 are kept, in file order, so the last one is O99999 and the refused
    // one is at index 100000.
    EXPECT_EQ(roots.back()->Name(), "O99999");
}

// ---- content paths: only files really inside the content folder are read ----

class SceneLoaderPathsTest : public SceneLoaderLimitsTest {
protected:
    void SetUp() override {
        SceneLoaderLimitsTest::SetUp();
        fs::create_directories(dir / "outside");
        // What a link could reach: a system file, and a file that would load if it were read.
        std::ofstream(dir / "outside" / "passwd") << "root:x:0:0:secret";
        std::ofstream(dir / "outside" / "secret.json")
            << "{\"format\": \"velmora-scene/1\", \"objects\": [{\"name\": \"Secret\"}]}";
        Write("templates/leaf.json",
              "{\"format\": \"velmora-scene/1\", \"objects\": [{\"name\": \"Leaf\"}]}");
        // A link to a whole folder: a path such as templates/sys/passwd has no ".." in it, so only
        // resolving the link shows where it leads.
        fs::create_directory_symlink(dir / "outside", dir / "content" / "templates" / "sys");
        fs::create_symlink(dir / "outside" / "secret.json", dir / "content" / "scenes" / "escape.json");
        // A link that stays inside is nobody's business.
        fs::create_symlink(dir / "content" / "templates" / "leaf.json",
                           dir / "content" / "templates" / "alias.json");
    }
    // Builds a scene whose object Used takes the given template, next to a Keep that must survive.
    // The path goes into the JSON unescaped, so it must not contain quotes or backslashes.
    std::string SceneUsing(const std::string& templatePath) {
        return "{\"format\": \"velmora-scene/1\", \"objects\": [{\"name\": \"Root\", \"children\": ["
               "{\"name\": \"Keep\"}, {\"name\": \"Used\", \"template\": \"" +
               templatePath + "\"}]}]}";
    }
};

struct PathCase {
    const char* name;
    const char* templatePath;  // used by an object of scenes/uses.json
    std::vector<std::string> expected;
};

// GoogleTest finds this through the argument's type and uses it to print a parameter, so messages
// show the case's name and not raw bytes.
void PrintTo(const PathCase& c, std::ostream* os) {
    *os << c.name;
}

// Joins the temporary content folder of the path tests with GoogleTest's access to the current
// case through GetParam().
class SceneLoaderPathCases : public SceneLoaderPathsTest, public ::testing::WithParamInterface<PathCase> {};

TEST_P(SceneLoaderPathCases, ATemplateIsReadOnlyWhereItReallyIs) {
    const PathCase& c = GetParam();
    Write("scenes/uses.json", SceneUsing(c.templatePath));
    SceneLoader loader(world, dir / "content");
    std::vector<std::string> errors;
    Roots roots = loader.LoadFile("scenes/uses.json", errors);
    EXPECT_EQ(errors, c.expected);
    // An error line may name the file but must not quote what is in it.
    for (const std::string& line : errors) EXPECT_EQ(line.find("root:x"), std::string::npos) << line;
    ASSERT_EQ(roots.size(), 1u);
    EXPECT_NE(roots[0]->FindChild("Keep"), nullptr);
    const SceneObject* used = roots[0]->FindChild("Used");
    // The object exists exactly when no error is expected, so one check covers both the refused
    // links and the one that stays inside.
    EXPECT_EQ(used != nullptr, c.expected.empty());
    EXPECT_EQ(roots[0]->Find("Used/Secret"), nullptr);
}

// The last argument turns each case's name into part of the test name, where GoogleTest accepts
// only letters, digits and underscores. The slash it puts before that part is what the fixture's
// set-up replaces in the folder name.
INSTANTIATE_TEST_SUITE_P(
    Links, SceneLoaderPathCases,
    ::testing::Values(
        PathCase{
            "ThroughAFolderLinkToASystemFile",
            "templates/sys/passwd",
            {"content/templates/sys/passwd: /: leads outside the content folder",
             "content/scenes/uses.json: /objects/0/children/1/template: template \"templates/sys/passwd\" "
             "cannot be loaded"}},
        PathCase{"ThroughAFolderLinkToAFileThatWouldLoad",
                 "templates/sys/secret.json",
                 {"content/templates/sys/secret.json: /: leads outside the content folder",
                  "content/scenes/uses.json: /objects/0/children/1/template: template "
                  "\"templates/sys/secret.json\" cannot be loaded"}},
        PathCase{"ALinkThatStaysInside", "templates/alias.json", {}}),
    [](const ::testing::TestParamInfo<PathCase>& info) { return std::string(info.param.name); });

TEST_F(SceneLoaderPathsTest, ASceneFileThatLinksOutIsNotRead) {
    SceneLoader loader(world, dir / "content");
    std::vector<std::string> errors;
    // Starts true, so the check below shows that a refused file clears it.
    bool usable = true;
    Roots roots = loader.LoadFile("scenes/escape.json", errors, &usable);
    EXPECT_EQ(errors,
              std::vector<std::string>{"content/scenes/escape.json: /: leads outside the content folder"});
    EXPECT_FALSE(usable);
    EXPECT_TRUE(roots.empty());
}

TEST_F(SceneLoaderPathsTest, AFieldTemplateThatLinksOutIsNotRead) {
    Write(
        "scenes/field.json",
        "{\"format\": \"velmora-scene/1\", \"objects\": [{\"name\": \"Root\", \"behaviours\": ["
        "{\"type\": \"LoaderLinker\", \"m_template\": \"templates/sys/secret.json\", \"m_flag\": true}]}]}");
    SceneLoader loader(world, dir / "content");
    std::vector<std::string> errors;
    Roots roots = loader.LoadFile("scenes/field.json", errors);
    // The line for the field comes before the one for the template itself. For a template used by
    // a child, as in the path cases, the two come the other way round.
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "content/scenes/field.json: /objects/0/behaviours/0/m_template: template "
                          "\"templates/sys/secret.json\" cannot be loaded",
                          "content/templates/sys/secret.json: /: leads outside the content folder"}));
    ASSERT_EQ(roots.size(), 1u);
    auto* linker = roots[0]->GetBehaviour<LoaderLinker>();
    ASSERT_NE(linker, nullptr);
    EXPECT_TRUE(linker->m_template.Empty());
    EXPECT_TRUE(linker->m_flag);
}

TEST_F(SceneLoaderPathsTest, WhatIsNoRegularFileOrTooLargeIsRefusedBeforeItIsRead) {
    // A FIFO would block a plain read for ever; an oversized file would be read whole.
    ASSERT_EQ(::mkfifo((dir / "content" / "scenes" / "pipe.json").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo((dir / "content" / "templates" / "pipe.json").c_str(), 0600), 0);
    fs::create_directories(dir / "content" / "scenes" / "folder.json");
    // Valid JSON padded with blanks: 44 bytes of text and 16777216 spaces make 16777260 bytes. Its
    // size is therefore the only reason to refuse it.
    Write("scenes/huge.json",
          "{\"format\": \"velmora-scene/1\", \"objects\": []}" + std::string(16u << 20, ' '));
    Write("scenes/uses.json", SceneUsing("templates/pipe.json"));
    // Taken from the disk, so the expected message stays right if the text in front of the padding
    // changes.
    const std::size_t hugeSize = fs::file_size(dir / "content" / "scenes" / "huge.json");
    const struct {
        const char* scene;
        std::vector<std::string> expected;
    } cases[] = {
        {"scenes/pipe.json", {"content/scenes/pipe.json: /: not a regular file"}},
        {"scenes/folder.json", {"content/scenes/folder.json: /: a folder, not a file"}},
        {"scenes/huge.json",
         {"content/scenes/huge.json: /: larger than 16777216 bytes (" + std::to_string(hugeSize) + ")"}},
        {"scenes/uses.json",
         {"content/templates/pipe.json: /: not a regular file",
          "content/scenes/uses.json: /objects/0/children/1/template: template \"templates/pipe.json\" cannot "
          "be "
          "loaded"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        // A new loader for each case keeps a cached failure from affecting the next one.
        SceneLoader loader(world, dir / "content");
        std::vector<std::string> errors;
        loader.LoadFile(c.scene, errors);
        EXPECT_EQ(errors, c.expected);
    }
}

TEST_F(SceneLoaderLimitsTest, AFileNestedAHundredThousandDeepIsOneErrorNamingIt) {
    // Balanced brackets, so the depth is the only thing wrong. A parser that recursed without a
    // limit could run out of stack here.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    Write("scenes/deep.json", "{\"format\": \"velmora-scene/1\", \"objects\": " + deep + "}");
    Write("templates/deep.json", deep);
    Write("scenes/uses.json",
          "{\"format\": \"velmora-scene/1\", \"objects\": [{\"name\": \"Root\", \"children\": ["
          "{\"name\": \"Keep\"}, {\"name\": \"Deep\", \"template\": \"templates/deep.json\"}]}]}");
    SceneLoader loader(world, dir / "content");
    std::vector<std::string> errors;
    EXPECT_TRUE(loader.LoadFile("scenes/deep.json", errors).empty());
    // The text before the first bracket takes 41 bytes and its object is level 1. The 256th
    // bracket would open level 257; counted from zero it stands at 41 + 255 = 296.
    EXPECT_EQ(errors,
              std::vector<std::string>{"content/scenes/deep.json: /: not valid JSON: nested deeper than "
                                       "256 levels (at byte 296)"});
    errors.clear();
    Roots roots = loader.LoadFile("scenes/uses.json", errors);
    // This file starts with the brackets themselves, so the 257th is the first too deep, at byte
    // 256 counted from zero. The scene then reports its own line for the child that needed the
    // template.
    EXPECT_EQ(errors,
              (std::vector<std::string>{
                  "content/templates/deep.json: /: not valid JSON: nested deeper than 256 levels (at byte "
                  "256)",
                  "content/scenes/uses.json: /objects/0/children/1/template: template "
                  "\"templates/deep.json\" cannot be loaded"}));
    ASSERT_EQ(roots.size(), 1u);
    EXPECT_NE(roots[0]->FindChild("Keep"), nullptr);
}

}  // namespace
}  // namespace Velmora::Platform
