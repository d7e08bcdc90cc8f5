/*
 * Copies a subtree of scene objects and checks which references follow the copy: a handle to
 * something inside the subtree must lead to the matching copy, and a handle to something outside
 * must stay on the original. The fixture builds one template tree beside an outside object and
 * fills a holder behaviour with references of several kinds. The tests copy it live through
 * Instantiate or detached through CopyDetached, then compare the result with the original pointers
 * kept in the fixture. Behaviour types have to be registered with the world before a copy can make
 * them.
 */
#include "platform/ObjectCopier.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/FieldCodec.h"
#include "platform/GameContext.h"
#include "platform/LayoutRectRef.h"
#include "platform/Log.h"
#include "platform/TypeRegistry.h"
#include "platform/World.h"

namespace Velmora::Platform {
namespace {

// Not a Behaviour, so a handle to it reaches a behaviour through a second base class.
class Pingable {
public:
    virtual ~Pingable() = default;
    virtual int Ping() const = 0;
};

// With two polymorphic bases, the Pingable part normally lies at another address than the
// Behaviour part. A copier that carried over a raw address without converting it would break
// handles to Pingable.
class CopierTarget : public Behaviour, public Pingable {
public:
    int m_value = 0;
    // Not listed in Fields, so it counts the Awake calls of this very object and is no part of the
    // data to copy.
    int m_awakes = 0;
    template <class V>
    void Fields(V& v) {
        v("m_value", m_value);
    }
    // Returns the value that tells the targets apart (1, 2, 3 and 9 outside), so a call through
    // the interface shows which one was reached.
    int Ping() const override { return m_value; }
    void Awake() override { ++m_awakes; }
};

// A plain struct with Fields of its own: its handle sits one level down, so remapping has to
// descend into nested values.
struct CopierLink {
    std::string m_label;
    Handle<SceneObject> m_object;
    template <class V>
    void Fields(V& v) {
        v("m_label", m_label);
        v("m_object", m_object);
    }
};

class CopierHolder : public Behaviour {
public:
    // The pairs of inside and outside handles differ just in where they point, which is what
    // decides between remapping and keeping.
    Handle<SceneObject> m_inside;
    Handle<SceneObject> m_outside;
    Handle<CopierTarget> m_insideBehaviour;
    Handle<CopierTarget> m_outsideBehaviour;
    Handle<Pingable> m_interface;
    // Points at the object that carries this behaviour, the root of the copied subtree, so the
    // root needs remapping like its descendants.
    Handle<SceneObject> m_self;
    // SetUp leaves it unset, and an empty handle must come out empty.
    Handle<SceneObject> m_none;
    std::vector<Handle<SceneObject>> m_list;
    std::vector<Handle<Pingable>> m_pingables;
    // Refers to a layout rect instead of an object or behaviour; it is assigned from an object and
    // yields that object's rect.
    LayoutRectRef m_rect;
    CopierLink m_link;
    int m_count = 0;
    std::string m_text;
    template <class V>
    void Fields(V& v) {
        v("m_inside", m_inside);
        v("m_outside", m_outside);
        v("m_insideBehaviour", m_insideBehaviour);
        v("m_outsideBehaviour", m_outsideBehaviour);
        v("m_interface", m_interface);
        v("m_self", m_self);
        v("m_none", m_none);
        v("m_list", m_list);
        v("m_pingables", m_pingables);
        v("m_rect", m_rect);
        v("m_link", m_link);
        v("m_count", m_count);
        v("m_text", m_text);
    }
};

// Not registered: a copy cannot make one.
class CopierUnregistered : public Behaviour {};

// Template (holder)
//   A (target 1), anchors and turn set
//   B inactive (target 2)
//     B1 (target 3, disabled)
// Outside (target 9)
class ObjectCopierTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_world.Context().Types().Register<CopierTarget>("CopierTarget");
        m_world.Context().Types().Register<CopierHolder>("CopierHolder");

        m_outside = m_world.CreateObject("Outside");
        m_outsideTarget = m_outside->AddBehaviour<CopierTarget>();
        m_outsideTarget->m_value = 9;

        m_template = m_world.CreateObject("Template");
        m_holder = m_template->AddBehaviour<CopierHolder>();
        m_a = m_world.CreateObject("A", m_template);
        m_a->AddBehaviour<CopierTarget>()->m_value = 1;
        LayoutRect& ra = m_a->Rect();
        // Nearly all these numbers differ from each other and from plain defaults such as 0 or 1,
        // so a value dropped or put into the wrong property shows up in the comparison.
        ra.SetAnchors({0.1f, 0.2f}, {0.3f, 0.4f});
        ra.SetPivot({0, 1});
        ra.SetAnchoredPosition({12, -7});
        ra.SetSizeDelta({30, 40});
        ra.SetLocalScale({2, 3, 1});
        ra.SetLocalRotation(45);
        m_b = m_world.CreateObject("B", m_template);
        m_b->AddBehaviour<CopierTarget>()->m_value = 2;
        m_b1 = m_world.CreateObject("B1", m_b);
        CopierTarget* t3 = m_b1->AddBehaviour<CopierTarget>();
        t3->m_value = 3;
        t3->SetEnabled(false);
        // Switches off B alone. B1 keeps its own active flag and is inactive through its parent,
        // so the copy must carry each object's own flag and not the combined state.
        m_b->SetActive(false);

        m_holder->m_inside = m_a;
        m_holder->m_outside = m_outside;
        m_holder->m_insideBehaviour = m_a->GetBehaviour<CopierTarget>();
        m_holder->m_outsideBehaviour = m_outsideTarget;
        // The cast selects the Pingable part of the behaviour, the address that the tests later
        // compare with.
        m_holder->m_interface = static_cast<Pingable*>(m_b->GetBehaviour<CopierTarget>());
        m_holder->m_self = m_template;
        // Inside, outside, deeper inside and null in one list: the order must hold and the null
        // must keep its slot, so the copy has four entries too.
        m_holder->m_list = {m_a, m_outside, m_b1, nullptr};
        m_holder->m_pingables = {static_cast<Pingable*>(m_outsideTarget), static_cast<Pingable*>(t3)};
        m_holder->m_rect = m_b1;
        m_holder->m_link = {"link", m_b1};
        m_holder->m_count = 5;
        m_holder->m_text = "hello";
    }

    // Each test gets a fresh fixture and so a fresh world, which lets tests destroy or add objects
    // freely. The raw pointers below refer to objects of this world.
    World m_world;
    SceneObject* m_outside = nullptr;
    CopierTarget* m_outsideTarget = nullptr;
    SceneObject* m_template = nullptr;
    CopierHolder* m_holder = nullptr;
    SceneObject* m_a = nullptr;
    SceneObject* m_b = nullptr;
    SceneObject* m_b1 = nullptr;
};

TEST_F(ObjectCopierTest, ReferencesInsideTheSubtreePointAtTheCopies) {
    SceneObject* copy = m_world.Instantiate(*m_template);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, m_template);
    // Paths are looked up from the copy's root, so these are the copies even though the originals
    // have the same names.
    SceneObject* a = copy->Find("A");
    SceneObject* b = copy->Find("B");
    SceneObject* b1 = copy->Find("B/B1");
    ASSERT_TRUE(a && b && b1);
    EXPECT_NE(a, m_a);

    auto* holder = copy->GetBehaviour<CopierHolder>();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->m_inside.Get(), a);
    EXPECT_EQ(holder->m_outside.Get(), m_outside);
    EXPECT_EQ(holder->m_insideBehaviour.Get(), a->GetBehaviour<CopierTarget>());
    EXPECT_EQ(holder->m_outsideBehaviour.Get(), m_outsideTarget);
    ASSERT_TRUE(holder->m_interface);
    // Both sides are Pingable pointers, so this compares the address of the interface part in the
    // copied B.
    EXPECT_EQ(holder->m_interface.Get(), static_cast<Pingable*>(b->GetBehaviour<CopierTarget>()));
    EXPECT_EQ(holder->m_interface->Ping(), 2);
    EXPECT_EQ(holder->m_self.Get(), copy);
    EXPECT_FALSE(holder->m_none);
    ASSERT_EQ(holder->m_list.size(), 4u);
    EXPECT_EQ(holder->m_list[0].Get(), a);
    EXPECT_EQ(holder->m_list[1].Get(), m_outside);
    EXPECT_EQ(holder->m_list[2].Get(), b1);
    EXPECT_FALSE(holder->m_list[3]);
    ASSERT_EQ(holder->m_pingables.size(), 2u);
    EXPECT_EQ(holder->m_pingables[0].Get(), static_cast<Pingable*>(m_outsideTarget));
    // The call goes through the interface to the copied B1, whose value 3 was copied too; the
    // entry before it stays on the outside target.
    EXPECT_EQ(holder->m_pingables[1]->Ping(), 3);
    EXPECT_EQ(holder->m_pingables[1].Get(), static_cast<Pingable*>(b1->GetBehaviour<CopierTarget>()));
    EXPECT_EQ(holder->m_rect.Get(), &b1->Rect());
    EXPECT_EQ(holder->m_link.m_label, "link");
    EXPECT_EQ(holder->m_link.m_object.Get(), b1);
    EXPECT_EQ(holder->m_count, 5);
    EXPECT_EQ(holder->m_text, "hello");
}

TEST_F(ObjectCopierTest, StructureLayoutAndFlagsAreCopied) {
    // The second argument is the parent, so this copy goes under Outside instead of becoming a
    // root.
    SceneObject* copy = m_world.Instantiate(*m_template, m_outside);
    EXPECT_EQ(copy->Parent(), m_outside);
    EXPECT_EQ(copy->Name(), "Template");
    EXPECT_TRUE(copy->IsLive());
    ASSERT_EQ(copy->ChildCount(), 2u);
    SceneObject* a = copy->Child(0);
    SceneObject* b = copy->Child(1);
    EXPECT_EQ(a->Name(), "A");
    EXPECT_EQ(b->Name(), "B");
    EXPECT_TRUE(a->ActiveSelf());
    EXPECT_FALSE(b->ActiveSelf());
    // B1's copy is inactive in the hierarchy yet active by its own flag, as in the template.
    EXPECT_FALSE(b->Child(0)->ActiveInHierarchy());
    EXPECT_TRUE(b->Child(0)->ActiveSelf());

    const LayoutRect& r = a->Rect();
    EXPECT_EQ(r.AnchorMin(), (Vector2{0.1f, 0.2f}));
    EXPECT_EQ(r.AnchorMax(), (Vector2{0.3f, 0.4f}));
    EXPECT_EQ(r.Pivot(), (Vector2{0, 1}));
    EXPECT_EQ(r.AnchoredPosition(), (Vector2{12, -7}));
    EXPECT_EQ(r.SizeDelta(), (Vector2{30, 40}));
    EXPECT_EQ(r.LocalScale(), (Vector3{2, 3, 1}));
    EXPECT_EQ(r.LocalRotation(), 45.0f);

    const CopierTarget* t3 = b->Child(0)->GetBehaviour<CopierTarget>();
    ASSERT_NE(t3, nullptr);
    EXPECT_FALSE(t3->Enabled());
    EXPECT_EQ(t3->m_value, 3);
    // Live copies awake where active; the inactive branch waits.
    EXPECT_EQ(a->GetBehaviour<CopierTarget>()->m_awakes, 1);
    EXPECT_EQ(b->GetBehaviour<CopierTarget>()->m_awakes, 0);
    // Switching B on wakes the branch that waited: its own target and B1's each go to one Awake.
    b->SetActive(true);
    EXPECT_EQ(b->GetBehaviour<CopierTarget>()->m_awakes, 1);
    EXPECT_EQ(t3->m_awakes, 1);  // disabled behaviours still awake
}

TEST_F(ObjectCopierTest, TheOriginalIsUntouched) {
    SceneObject* copy = m_world.Instantiate(*m_template);
    CopierHolder* copied = copy->GetBehaviour<CopierHolder>();
    // Changes the copy first and reads the original afterwards, so any data shared by the two
    // would show, for example a count of 77 instead of 5.
    copied->m_count = 77;
    copy->Find("A")->GetBehaviour<CopierTarget>()->m_value = 100;
    copy->Find("A")->Rect().SetAnchoredPosition({0, 0});

    EXPECT_EQ(m_holder->m_inside.Get(), m_a);
    EXPECT_EQ(m_holder->m_interface.Get(), static_cast<Pingable*>(m_b->GetBehaviour<CopierTarget>()));
    EXPECT_EQ(m_holder->m_list[2].Get(), m_b1);
    EXPECT_EQ(m_holder->m_link.m_object.Get(), m_b1);
    EXPECT_EQ(m_holder->m_self.Get(), m_template);
    EXPECT_EQ(m_holder->m_count, 5);
    EXPECT_EQ(m_a->GetBehaviour<CopierTarget>()->m_value, 1);
    EXPECT_EQ(m_a->Rect().AnchoredPosition(), (Vector2{12, -7}));
    EXPECT_EQ(m_template->ChildCount(), 2u);
    // Outside, Template and the copy, which was made without a parent.
    EXPECT_EQ(m_world.Roots().size(), 3u);
}

TEST_F(ObjectCopierTest, DetachedCopyIsNotLiveAndGetsNoHooks) {
    std::unique_ptr<SceneObject> copy = m_world.CopyDetached(*m_template);
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->IsLive());
    EXPECT_EQ(copy->Parent(), nullptr);
    // Still Outside and Template: a detached copy is not among the world's roots.
    EXPECT_EQ(m_world.Roots().size(), 2u);
    CopierTarget* a = copy->Find("A")->GetBehaviour<CopierTarget>();
    EXPECT_EQ(a->m_awakes, 0);
    EXPECT_EQ(copy->GetBehaviour<CopierHolder>()->m_inside.Get(), copy->Find("A"));
    // A copy of a copy still points inside itself.
    std::unique_ptr<SceneObject> second = m_world.CopyDetached(*copy);
    EXPECT_EQ(second->GetBehaviour<CopierHolder>()->m_inside.Get(), second->Find("A"));
    // Attach takes over ownership and the pointer copy is null from here on. The object itself
    // stays the same, so a remains valid and now gets its first Awake.
    SceneObject* live = m_world.Attach(std::move(copy));
    EXPECT_EQ(a->m_awakes, 1);
    EXPECT_EQ(live->GetBehaviour<CopierHolder>()->m_inside.Get(), live->Find("A"));
}

TEST_F(ObjectCopierTest, CopyingAChildAloneKeepsReferencesAboveIt) {
    // B's subtree does not hold A, so a handle from B1 to A stays on the original A.
    CopierHolder* inner = m_b1->AddBehaviour<CopierHolder>();
    inner->m_inside = m_b1;
    inner->m_outside = m_a;
    SceneObject* copy = m_world.Instantiate(*m_b);
    const CopierHolder* copied = copy->Find("B1")->GetBehaviour<CopierHolder>();
    EXPECT_EQ(copied->m_inside.Get(), copy->Find("B1"));
    EXPECT_EQ(copied->m_outside.Get(), m_a);
}

TEST_F(ObjectCopierTest, ObjectsAndBehavioursOnTheirWayOutAreLeftOut) {
    // No world step follows the two Destroy calls before the copy is made, so the copier meets an
    // object and a behaviour marked for removal. Of the children A and B just B is copied, and of
    // the two behaviours on Template just the holder.
    m_a->Destroy();
    m_template->AddBehaviour<CopierTarget>()->Destroy();
    SceneObject* copy = m_world.Instantiate(*m_template);
    ASSERT_EQ(copy->ChildCount(), 1u);
    EXPECT_EQ(copy->Child(0)->Name(), "B");
    EXPECT_EQ(copy->Behaviours().size(), 1u);
}

TEST_F(ObjectCopierTest, UnregisteredBehaviourIsReportedAndSkipped) {
    // Must exist before the copy is made, since it collects the log lines that the checks below
    // search.
    LogCapture capture;
    m_a->AddBehaviour<CopierUnregistered>();
    SceneObject* copy = m_world.Instantiate(*m_template);
    // A's copy keeps its CopierTarget and lacks the unregistered behaviour: one type that cannot
    // be made does not stop the rest. The single error names the object by its path.
    EXPECT_EQ(copy->Find("A")->Behaviours().size(), 1u);
    EXPECT_TRUE(capture.Contains("Template/A"));
    EXPECT_EQ(capture.Count(LogLevel::Error), 1);
}

}  // namespace
}  // namespace Velmora::Platform
