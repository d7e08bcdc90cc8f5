// The layer controller: free layerable objects live in the layer group, lower ones drawn in
// front; re-layered after processed reports once they are no longer busy.
#include <gtest/gtest.h>

#include "PlayScene.h"
#include "platform/Log.h"
#include "pretend/controllers/PtdLayerController.h"

namespace Velmora::Pretend {
namespace {

using Testing::PlayScene;

// Names of the group's children, back to front.
std::vector<std::string> DrawOrder(const Platform::SceneObject* group) {
    std::vector<std::string> names;
    for (const auto& c : group->Children()) names.push_back(c->Name());
    return names;
}

class LayerControllerTest : public ::testing::Test {
protected:
    // A 100 by 100 layerable object whose bottom is at `bottom`.
    Platform::SceneObject* Piece(const char* name, float bottom, Platform::SceneObject* parent = nullptr) {
        Platform::SceneObject* o = scene.Object(name, {0, bottom + 50}, {100, 100}, parent);
        scene.Layerable(o);
        return o;
    }
    PlayScene scene;
};

TEST_F(LayerControllerTest, FreeObjectsMoveIntoTheGroupAndLowerOnesAreDrawnInFront) {
    Platform::SceneObject* a = Piece("A", 100);
    Piece("B", 0);
    Piece("C", 50);
    a->Rect().SetLocalScale({2, 2, 1});
    a->Rect().SetLocalRotation(30);
    scene.Start();
    EXPECT_EQ(DrawOrder(scene.layer), (std::vector<std::string>{"A", "C", "B"}));
    // Local values kept.
    EXPECT_EQ(a->Rect().AnchoredPosition(), (Platform::Vector2{0, 150}));
    EXPECT_EQ(a->Rect().LocalScale(), (Platform::Vector3{2, 2, 1}));
    EXPECT_EQ(a->Rect().LocalRotation(), 30.0f);
    const auto& sorted = scene.Controller<PtdLayerController>()->Layerables();
    ASSERT_EQ(sorted.size(), 3u);
    EXPECT_EQ(sorted[0]->Owner()->ObjectId(), "B");
    EXPECT_EQ(sorted[2]->Owner()->ObjectId(), "A");
}

TEST_F(LayerControllerTest, AnObjectWithAParentKeepsItsPlace) {
    Platform::SceneObject* tray = scene.Object("Tray", {0, -500}, {600, 200});
    Platform::SceneObject* onTray = Piece("OnTray", -600, tray);
    Platform::SceneObject* other = scene.world.CreateObject("Napkin", tray);  // drawn after it
    Piece("Free", 0);
    scene.Start();
    EXPECT_EQ(onTray->Parent(), tray);
    EXPECT_EQ(tray->Child(1), other) << "not brought to the front of its parent";
    // Nor after a processed report.
    scene.gc->OnComponentProcessed(nullptr, *onTray->GetBehaviour<PtdLayerable>());
    scene.Frame();
    EXPECT_EQ(onTray->Parent(), tray);
    EXPECT_EQ(DrawOrder(scene.layer), (std::vector<std::string>{"Free"}));
}

TEST_F(LayerControllerTest, AProcessedObjectIsReLayeredOnceNoLongerBusy) {
    Piece("High", 300);
    Platform::SceneObject* low = Piece("Low", -300);
    Platform::SceneObject* mid = Piece("Mid", 0);
    scene.Start();
    ASSERT_EQ(DrawOrder(scene.layer), (std::vector<std::string>{"High", "Mid", "Low"}));
    // Dragged under the object root, dropped high up, still busy (falling, say).
    low->SetParent(scene.main, true);
    low->Rect().SetAnchoredPosition({0, 650});
    scene.Ptd(low)->SetIsInAction(true);
    scene.gc->OnComponentProcessed(nullptr, *low->GetBehaviour<PtdLayerable>());
    scene.Frames(3);
    EXPECT_EQ(low->Parent(), scene.main) << "waits while busy";
    scene.Ptd(low)->SetIsInAction(false);
    scene.Frame();
    EXPECT_EQ(low->Parent(), scene.layer);
    EXPECT_EQ(DrawOrder(scene.layer), (std::vector<std::string>{"Low", "High", "Mid"}));

    // A newer report replaces a waiting one; the report may name any component of the object.
    scene.Ptd(mid)->SetIsInAction(true);
    scene.gc->OnComponentProcessed(nullptr, *mid->GetBehaviour<PtdLayerable>());
    mid->Rect().SetAnchoredPosition({0, 900});
    low->Rect().SetAnchoredPosition({0, -900});
    scene.gc->OnComponentProcessed(nullptr, *scene.Ptd(low)->ComponentSystem().Components().front());
    scene.Frame();
    EXPECT_EQ(DrawOrder(scene.layer), (std::vector<std::string>{"Mid", "High", "Low"}));
    // Layering is not redone every frame.
    low->Rect().SetAnchoredPosition({0, 2000});
    scene.Ptd(mid)->SetIsInAction(false);
    scene.Frames(3);
    EXPECT_EQ(DrawOrder(scene.layer), (std::vector<std::string>{"Mid", "High", "Low"}));
}

TEST_F(LayerControllerTest, EqualPivotsKeepRegistrationOrder) {
    Piece("First", 0);
    Piece("Second", 0);
    Piece("Third", 0);
    scene.Start();
    // Walked from the last to the first: the first registered ends in front.
    EXPECT_EQ(DrawOrder(scene.layer), (std::vector<std::string>{"Third", "Second", "First"}));
}

TEST_F(LayerControllerTest, WithoutALayerGroupObjectsAreOrderedWhereTheyAreAndItIsSaidOnce) {
    scene.gc->m_layerGroup = Platform::LayoutRectRef();
    Platform::SceneObject* a = Piece("A", 100);
    Piece("B", 0);
    Platform::LogCapture log;
    scene.Start();
    EXPECT_EQ(log.CountContaining("ptd layer controller has no layer group"), 1);
    EXPECT_EQ(a->Parent(), scene.main);
    EXPECT_EQ(scene.main->Children().back()->Name(), "B");
    scene.gc->OnComponentProcessed(nullptr, *a->GetBehaviour<PtdLayerable>());
    scene.Frames(3);
    EXPECT_EQ(log.Lines().size(), 1u);
}

}  // namespace
}  // namespace Velmora::Pretend
