// The game controller's five object controllers: created in their fixed order at scene
// start, and each offered the components of its kind.
#include <gtest/gtest.h>

#include "PlayScene.h"
#include "pretend/PtdCanvas.h"
#include "pretend/controllers/PtdCollisionController.h"
#include "pretend/controllers/PtdDestructionController.h"
#include "pretend/controllers/PtdDrawingController.h"
#include "pretend/controllers/PtdGroundController.h"
#include "pretend/controllers/PtdLayerController.h"

namespace Velmora::Pretend {
namespace {

using namespace Testing;

TEST(ObjectControllersTest, CreatedInOrderAndEachKeepsItsKind) {
    PlayScene scene;
    Platform::SceneObject* a = scene.Object("A", {0, 0}, {100, 100});
    scene.Collider(a, "a");
    scene.Gravity(a);
    scene.Layerable(a);
    scene.Respawnable(a, 0.3f);
    Platform::SceneObject* b = scene.Object("B", {0, -500}, {100, 100});
    scene.Ground(b);
    b->AddBehaviour<PtdCanvas>()->m_canvasArea = Platform::LayoutRectRef(b);
    scene.Start();

    const auto& controllers = scene.gc->Controllers();
    ASSERT_EQ(controllers.size(), 5u);
    auto* collision = dynamic_cast<PtdCollisionController*>(controllers[0].get());
    auto* ground = dynamic_cast<PtdGroundController*>(controllers[1].get());
    auto* destruction = dynamic_cast<PtdDestructionController*>(controllers[2].get());
    auto* layer = dynamic_cast<PtdLayerController*>(controllers[3].get());
    auto* drawing = dynamic_cast<PtdDrawingController*>(controllers[4].get());
    ASSERT_TRUE(collision && ground && destruction && layer && drawing);
    EXPECT_EQ(collision->Colliders().size(), 1u);
    EXPECT_EQ(ground->Groundables().size(), 1u);
    EXPECT_EQ(destruction->Destroyables().size(), 1u);
    EXPECT_EQ(layer->Layerables().size(), 1u);
    EXPECT_EQ(drawing->Canvases().size(), 1u);

    // Offered again (an object initialised twice): still kept once.
    for (IComponent* comp : scene.Ptd(a)->ComponentSystem().Components()) scene.gc->RetainComponent(*comp);
    for (IComponent* comp : scene.Ptd(b)->ComponentSystem().Components()) scene.gc->RetainComponent(*comp);
    EXPECT_EQ(collision->Colliders().size(), 1u);
    EXPECT_EQ(ground->Groundables().size(), 1u);
    EXPECT_EQ(destruction->Destroyables().size(), 1u);
    EXPECT_EQ(layer->Layerables().size(), 1u);
    EXPECT_EQ(drawing->Canvases().size(), 1u);
}

TEST(ObjectControllersTest, ComponentsThatGoAwayAreForgottenSafely) {
    PlayScene scene;
    Platform::SceneObject* a = scene.Object("A", {0, 300}, {100, 100});
    scene.Collider(a, "a", {Trigger("a", "b", "ev_hit")});
    scene.Gravity(a);
    scene.Layerable(a);
    Platform::SceneObject* b = scene.Object("B", {0, -500}, {100, 100});
    scene.Collider(b, "b");
    scene.Ground(b);
    scene.Layerable(b);
    scene.Respawnable(b, 0.3f);
    scene.Start();
    scene.Drop(a);
    scene.Frame();
    // The other object's scene object is destroyed mid-play.
    b->Destroy();
    scene.world.Step(PlayScene::kDt);
    // Its ground gone, the falling object lands on the canvas bottom; the landing report
    // re-layers it among a layerable that is gone.
    scene.Frames(200);
    EXPECT_FLOAT_EQ(a->Rect().AnchoredPosition().y, -900.0f);
    EXPECT_EQ(a->Parent(), scene.layer);
    EXPECT_EQ(scene.Controller<PtdLayerController>()->Layerables().size(), 1u);
    EXPECT_TRUE(scene.Controller<PtdCollisionController>()->CollisionTasks().empty());
}

}  // namespace
}  // namespace Velmora::Pretend
