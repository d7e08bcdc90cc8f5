/*
 * Checks the tree of scene objects: behaviour lookup up and down, active state, paths, parenting,
 * sibling order and the scene-survival mark. Many tests share one fixed tree whose behaviours
 * carry unique tags, so the result of a query and its order can be compared as a list of strings.
 * Destroying hides a behaviour or object from lookups at once, while a destroyed behaviour leaves
 * its object's list only when World::Step ends the frame. The other tests build small trees of
 * their own, some of them detached, which means owned by the test and not live.
 */
#include "platform/SceneObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "platform/World.h"

namespace Velmora::Platform {
namespace {

// Common base of the two tagged types, so a lookup for Tagged finds both and one for a derived
// type finds only its own.
class Tagged : public Behaviour {
public:
    explicit Tagged(std::string tag = "") : m_tag(std::move(tag)) {}
    const std::string& Tag() const { return m_tag; }

private:
    std::string m_tag;
};

// Not derived from Behaviour, so a lookup for it has to recognise an interface that the stored
// behaviour implements on the side.
class Marker {
public:
    virtual ~Marker() = default;
    virtual std::string Mark() const = 0;
};

// The only type here with Marker; a Marker query therefore passes over each TaggedB.
class TaggedA : public Tagged, public Marker {
public:
    using Tagged::Tagged;
    std::string Mark() const override { return "A:" + Tag(); }
};

class TaggedB : public Tagged {
public:
    using Tagged::Tagged;
};

// Takes a list of any type with a Tag() and keeps its order, so the tests check order as well as
// content.
template <class T>
std::vector<std::string> Tags(const std::vector<T*>& list) {
    std::vector<std::string> out;
    for (const T* t : list) out.push_back(t->Tag());
    return out;
}

std::vector<std::string> ChildNames(const SceneObject& o) {
    std::vector<std::string> out;
    for (const auto& c : o.Children()) out.push_back(c->Name());
    return out;
}

// Root(a1)
//   C1(b1, a2, a3)
//     G1(a4)
//   C2 inactive (a5)
//     G2(a6, b2)
//   C3(a7)
class HierarchyTest : public ::testing::Test {
protected:
    // Creation order matters: new children and behaviours go to the end, and the expected lists
    // below follow from that.
    void SetUp() override {
        m_root = m_world.CreateObject("Root");
        m_root->AddBehaviour<TaggedA>("a1");
        m_c1 = m_world.CreateObject("C1", m_root);
        m_c1->AddBehaviour<TaggedB>("b1");
        m_c1->AddBehaviour<TaggedA>("a2");
        m_c1->AddBehaviour<TaggedA>("a3");
        m_g1 = m_world.CreateObject("G1", m_c1);
        m_g1->AddBehaviour<TaggedA>("a4");
        m_c2 = m_world.CreateObject("C2", m_root);
        m_c2->AddBehaviour<TaggedA>("a5");
        m_g2 = m_world.CreateObject("G2", m_c2);
        m_g2->AddBehaviour<TaggedA>("a6");
        m_g2->AddBehaviour<TaggedB>("b2");
        // Only C2's own flag is cleared. G2 keeps its flag and is inactive solely through its
        // parent.
        m_c2->SetActive(false);
        m_c3 = m_world.CreateObject("C3", m_root);
        m_c3->AddBehaviour<TaggedA>("a7");
    }

    World m_world;
    SceneObject* m_root = nullptr;
    SceneObject* m_c1 = nullptr;
    SceneObject* m_g1 = nullptr;
    SceneObject* m_c2 = nullptr;
    SceneObject* m_g2 = nullptr;
    SceneObject* m_c3 = nullptr;
};

TEST_F(HierarchyTest, BehavioursInChildrenComeInHierarchyOrder) {
    using V = std::vector<std::string>;
    // An object's own behaviours come first, then each child's whole subtree in sibling order, so
    // G1's a4 precedes C2's a5. Inactive objects are included by default.
    EXPECT_EQ(Tags(m_root->GetBehavioursInChildren<TaggedA>()),
              (V{"a1", "a2", "a3", "a4", "a5", "a6", "a7"}));
    // Passing false leaves out whole inactive branches: a5 on C2, and also a6 on G2, whose own
    // flag is still on.
    EXPECT_EQ(Tags(m_root->GetBehavioursInChildren<TaggedA>(false)), (V{"a1", "a2", "a3", "a4", "a7"}));
    EXPECT_EQ(Tags(m_root->GetBehavioursInChildren<Tagged>()),
              (V{"a1", "b1", "a2", "a3", "a4", "a5", "a6", "b2", "a7"}));
    EXPECT_EQ(Tags(m_root->GetBehavioursInChildren<TaggedB>(false)), (V{"b1"}));

    // Through an interface the behaviours implement.
    std::vector<std::string> marks;
    for (const Marker* m : m_c1->GetBehavioursInChildren<Marker>()) marks.push_back(m->Mark());
    EXPECT_EQ(marks, (V{"A:a2", "A:a3", "A:a4"}));

    // The appending form keeps what the list held.
    std::vector<TaggedB*> list{m_c1->GetBehaviour<TaggedB>()};
    // The list already holds b1 from C1, and the call adds b2 behind it.
    m_g2->GetBehavioursInChildren(list);
    EXPECT_EQ(Tags(list), (V{"b1", "b2"}));
}

TEST_F(HierarchyTest, FirstBehaviourInChildren) {
    // The search starts at the object itself and goes down in the same order as the full list, so
    // C1's b1 is met before G2's b2.
    EXPECT_EQ(m_root->GetBehaviourInChildren<TaggedB>()->Tag(), "b1");
    EXPECT_EQ(m_c2->GetBehaviourInChildren<TaggedB>()->Tag(), "b2");
    // The starting object is not exempt: C2 is inactive, so nothing in its branch counts.
    EXPECT_EQ(m_c2->GetBehaviourInChildren<TaggedB>(false), nullptr);
    EXPECT_EQ(m_c2->GetBehaviourInChildren<TaggedA>()->Tag(), "a5");
    EXPECT_EQ(m_g1->GetBehaviourInChildren<TaggedB>(), nullptr);
    EXPECT_EQ(m_root->GetBehaviourInChildren<Marker>()->Mark(), "A:a1");
    // The upward search also starts at the object itself. G1 has no TaggedB, so C1 supplies b1,
    // while its own a4 answers the next lookup.
    EXPECT_EQ(m_g1->GetBehaviourInParent<TaggedB>()->Tag(), "b1");
    EXPECT_EQ(m_g1->GetBehaviourInParent<TaggedA>()->Tag(), "a4");
    // Only ancestors are visited, so the b1 on the sibling C1 is not found from C3.
    EXPECT_EQ(m_c3->GetBehaviourInParent<TaggedB>(), nullptr);
}

TEST_F(HierarchyTest, BehaviourOnItsWayOutIsNotFound) {
    m_c1->GetBehaviour<TaggedB>()->Destroy();
    EXPECT_EQ(m_c1->GetBehaviour<TaggedB>(), nullptr);
    // With b1 skipped, the search goes on to b2 under the inactive C2.
    EXPECT_EQ(m_root->GetBehaviourInChildren<TaggedB>()->Tag(), "b2");
    EXPECT_EQ(m_c1->Behaviours().size(), 3u);  // still there until the frame ends
    m_world.Step(0.1f);
    EXPECT_EQ(m_c1->Behaviours().size(), 2u);
}

TEST_F(HierarchyTest, ActiveInHierarchyFollowsAncestors) {
    EXPECT_FALSE(m_c2->ActiveSelf());
    EXPECT_FALSE(m_c2->ActiveInHierarchy());
    EXPECT_TRUE(m_g2->ActiveSelf());
    EXPECT_FALSE(m_g2->ActiveInHierarchy());
    m_root->SetActive(false);
    EXPECT_FALSE(m_g1->ActiveInHierarchy());
    // Switches on C2's own flag while the root is off; the flag is kept and takes effect once the
    // root is active again.
    m_c2->SetActive(true);
    EXPECT_FALSE(m_g2->ActiveInHierarchy());  // the root is still off
    m_root->SetActive(true);
    EXPECT_TRUE(m_g2->ActiveInHierarchy());
    EXPECT_TRUE(m_g1->ActiveInHierarchy());

    // Moving under an inactive parent deactivates in the hierarchy.
    m_c2->SetActive(false);
    // G1's own flag is untouched by the move; only the state it gets from its ancestors changes.
    ASSERT_TRUE(m_g1->SetParent(m_c2));
    EXPECT_FALSE(m_g1->ActiveInHierarchy());
    EXPECT_TRUE(m_g1->ActiveSelf());
}

TEST_F(HierarchyTest, PathAndFind) {
    EXPECT_EQ(m_g2->Path(), "Root/C2/G2");
    EXPECT_EQ(m_root->Path(), "Root");
    // A path for Find starts below the object it is called on, while one for FindByPath starts
    // with the name of a root.
    EXPECT_EQ(m_root->Find("C2/G2"), m_g2);
    EXPECT_EQ(m_root->Find("C1"), m_c1);
    // An empty path means the object itself, but an empty part between two slashes matches no
    // child.
    EXPECT_EQ(m_root->Find(""), m_root);
    EXPECT_EQ(m_root->Find("C2/G1"), nullptr);
    EXPECT_EQ(m_root->Find("C1//G1"), nullptr);
    EXPECT_EQ(m_root->Find("c1"), nullptr);  // names are case-sensitive
    EXPECT_EQ(m_c1->Find("G1"), m_g1);
    EXPECT_EQ(m_world.FindByPath("Root/C1/G1"), m_g1);
    EXPECT_EQ(m_world.FindByPath("Root"), m_root);
    EXPECT_EQ(m_world.FindByPath("Nope/C1"), nullptr);
    EXPECT_EQ(m_root->FindChild("C3"), m_c3);

    // The first of two equal names in sibling order; an object on its way out is skipped.
    SceneObject* twin = m_world.CreateObject("C3", m_root);
    EXPECT_EQ(m_root->Find("C3"), m_c3);
    m_c3->Destroy();
    EXPECT_EQ(m_root->Find("C3"), twin);
    EXPECT_EQ(m_world.FindByPath("Root/C3"), twin);
}

TEST_F(HierarchyTest, SetParentRefusesCycles) {
    // An object can go neither under itself nor under its own descendant, since either would cut
    // the branch off into a loop.
    EXPECT_FALSE(m_c1->SetParent(m_c1));
    EXPECT_FALSE(m_c1->SetParent(m_g1));
    EXPECT_FALSE(m_root->SetParent(m_g2));
    EXPECT_EQ(m_c1->Parent(), m_root);
    EXPECT_EQ(m_g1->Parent(), m_c1);
    EXPECT_EQ(m_root->Parent(), nullptr);
    // A refused move must leave parents, sibling order and roots as they were.
    EXPECT_EQ(ChildNames(*m_root), (std::vector<std::string>{"C1", "C2", "C3"}));
    EXPECT_EQ(m_world.Roots().size(), 1u);

    EXPECT_TRUE(m_g1->IsDescendantOf(m_root));
    EXPECT_FALSE(m_root->IsDescendantOf(m_g1));
    // An object does not count as its own descendant.
    EXPECT_FALSE(m_g1->IsDescendantOf(m_g1));
}

TEST_F(HierarchyTest, SetParentMovesToTheEndAndToTheRoots) {
    ASSERT_TRUE(m_g1->SetParent(m_root));
    EXPECT_EQ(ChildNames(*m_root), (std::vector<std::string>{"C1", "C2", "C3", "G1"}));
    EXPECT_EQ(m_c1->ChildCount(), 0u);
    EXPECT_EQ(m_g1->Root(), m_root);
    // A null parent moves the object to the end of the world's roots, here to index 1 behind Root.
    ASSERT_TRUE(m_g1->SetParent(nullptr));
    EXPECT_EQ(m_world.Roots().size(), 2u);
    EXPECT_EQ(m_world.Roots()[1].get(), m_g1);
    EXPECT_EQ(m_g1->Path(), "G1");
    EXPECT_EQ(m_g1->SiblingIndex(), 1);
}

TEST(SceneObjectTest, DetachedObjectsCannotJoinALiveTree) {
    World world;
    SceneObject* live = world.CreateObject("Live");
    auto detached = world.CreateDetached("Detached");
    // AddChild takes over the new object and returns a plain pointer, which stays usable as long
    // as the detached tree exists.
    SceneObject* inner = detached->AddChild(world.CreateDetached("Inner"));
    // Refused in both directions, so live and detached objects do not mix in one tree.
    EXPECT_FALSE(detached->SetParent(live));
    EXPECT_FALSE(live->SetParent(detached.get()));
    // A detached child cannot become a root of the world either: it would be a root that is not live.
    EXPECT_FALSE(inner->SetParent(nullptr));
    EXPECT_EQ(inner->Parent(), detached.get());
    EXPECT_EQ(world.Roots().size(), 1u);
    EXPECT_FALSE(inner->IsLive());
}

// One move among the siblings A, B, C and D: who moves, the index asked for and the order expected
// afterwards. The name becomes part of the test's name, so it may hold only letters, digits and
// underscores.
struct SiblingCase {
    const char* name;
    const char* mover;
    int index;
    std::vector<std::string> order;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SiblingCase. Failures then show the case name and not raw bytes.
void PrintTo(const SiblingCase& c, std::ostream* os) {
    *os << c.name;
}

// The index is the place after the move. In "Middle", taking out B leaves A, C, D, and putting it
// back at 2 gives A, C, B, D. Out-of-range values go to the nearest end: 99 acts as 3 and -5 as 0.
const SiblingCase kSiblingCases[] = {
    {"FirstToLast", "A", 3, {"B", "C", "D", "A"}},
    {"LastToFirst", "D", 0, {"D", "A", "B", "C"}},
    {"Middle", "B", 2, {"A", "C", "B", "D"}},
    {"SamePlace", "C", 2, {"A", "B", "C", "D"}},
    {"PastTheEndClamps", "A", 99, {"B", "C", "D", "A"}},
    {"NegativeClamps", "C", -5, {"C", "A", "B", "D"}},
};

class SiblingCaseTest : public ::testing::TestWithParam<SiblingCase> {};

TEST_P(SiblingCaseTest, Reorders) {
    const SiblingCase& c = GetParam();
    World world;
    SceneObject* parent = world.CreateObject("P");
    for (const char* n : {"A", "B", "C", "D"}) world.CreateObject(n, parent);
    SceneObject* mover = parent->FindChild(c.mover);
    // Read after the tree is built, so only the move itself can raise it.
    unsigned long long version = world.VisualVersion();
    mover->SetSiblingIndex(c.index);
    EXPECT_EQ(ChildNames(*parent), c.order);
    // The expected index is the mover's place in the expected order, for example 3 for A in B, C,
    // D, A. This also covers the clamped cases, where it differs from the index asked for.
    EXPECT_EQ(mover->SiblingIndex(),
              static_cast<int>(std::find(c.order.begin(), c.order.end(), c.mover) - c.order.begin()));
    // Sibling order is drawing order.
    bool moved = c.order != std::vector<std::string>{"A", "B", "C", "D"};
    // A move that changes nothing, as in "SamePlace", must not raise the version.
    EXPECT_EQ(world.VisualVersion() > version, moved);
}

INSTANTIATE_TEST_SUITE_P(Siblings, SiblingCaseTest, ::testing::ValuesIn(kSiblingCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SceneObjectTest, FirstAndLastSiblingAndRootOrder) {
    World world;
    SceneObject* parent = world.CreateObject("P");
    SceneObject* a = world.CreateObject("A", parent);
    world.CreateObject("B", parent);
    SceneObject* c = world.CreateObject("C", parent);
    c->SetAsFirstSibling();
    EXPECT_EQ(ChildNames(*parent), (std::vector<std::string>{"C", "A", "B"}));
    a->SetAsLastSibling();
    EXPECT_EQ(ChildNames(*parent), (std::vector<std::string>{"C", "B", "A"}));

    SceneObject* other = world.CreateObject("Other");
    // Roots are ordered like siblings: Other starts behind P at index 1, and moving it to the
    // front pushes P to 1.
    other->SetAsFirstSibling();
    EXPECT_EQ(world.Roots()[0].get(), other);
    EXPECT_EQ(parent->SiblingIndex(), 1);
}

TEST(SceneObjectTest, AddChildToADetachedTree) {
    World world;
    auto root = world.CreateDetached("R");
    // Switched off before the child is attached, so the child must take its state from the parent
    // it joins, even outside the world.
    root->SetActive(false);
    SceneObject* child = root->AddChild(world.CreateDetached("C"));
    EXPECT_EQ(child->Parent(), root.get());
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_FALSE(child->IsLive());
    EXPECT_EQ(child->Path(), "R/C");
    // A null child is passed over and null comes back.
    EXPECT_EQ(root->AddChild(nullptr), nullptr);
}

TEST(SceneObjectTest, SurvivingIsMarkedOnTheRoot) {
    World world;
    SceneObject* root = world.CreateObject("R");
    SceneObject* child = world.CreateObject("C", root);
    // The mark set through a child lands on its root, and the child itself does not report it, so
    // code that decides what to keep has to ask the root.
    child->MarkSurviveSceneLoad();
    EXPECT_TRUE(root->SurvivesSceneLoad());
    EXPECT_FALSE(child->SurvivesSceneLoad());
}

}  // namespace
}  // namespace Velmora::Platform
