#pragma once
// Worlds for the gesture and UI-dragging tests: a 1000 x 1000 screen, one canvas root
// (optionally scaled through its canvas scaler) and images that take pointer hits, driven
// through the world's real pointer input one frame per event.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/Canvas.h"
#include "platform/CanvasScaler.h"
#include "platform/GameContext.h"
#include "platform/Image.h"
#include "platform/PlatformTypes.h"
#include "platform/SceneObject.h"
#include "platform/World.h"
#include "pretend/FrameworkTypes.h"
#include "ui/CGestureHandler.h"

namespace Velmora::UI::Testing {

using Platform::SceneObject;
using Platform::Vector2;

// Calls the handler's per-frame step from the world's update phase, as an owner does.
class HandlerTicker : public Platform::Behaviour {
public:
    CGestureHandler* handler = nullptr;
    void Update(float dt) override {
        if (handler) handler->UpdateHandler(dt);
    }
};

class PointerWorldTest : public ::testing::Test {
protected:
    static constexpr float kDt = 0.1f;

    void SetUp() override {
        Velmora::Platform::RegisterPlatformTypes(world.Context().Types());
        Velmora::RegisterFrameworkTypes(world.Context().Types());
        world.SetScreenSize({1000, 1000});
    }

    // scale 0: no scaler, the root keeps scale 1 and the screen's size.
    SceneObject* MakeCanvas(float scale = 0.0f) {
        canvas = world.CreateObject("Canvas");
        canvas->AddBehaviour<Platform::Canvas>();
        if (scale > 0.0f) {
            auto scaler = std::make_unique<Platform::CanvasScaler>();
            scaler->referenceResolution = world.ScreenSize() / scale;
            canvas->AddBehaviour(std::move(scaler));
        } else {
            canvas->Rect().SetAnchors({0, 0}, {0, 0});
            canvas->Rect().SetSizeDelta(world.ScreenSize());
            canvas->Rect().SetAnchoredPosition(world.ScreenSize() * 0.5f);
        }
        return canvas;
    }

    // Centred on the parent's centre plus pos, in the parent's units.
    SceneObject* Box(const std::string& name, SceneObject* parent, Vector2 pos, Vector2 size) {
        SceneObject* o = world.CreateObject(name, parent);
        o->Rect().SetAnchoredPosition(pos);
        o->Rect().SetSizeDelta(size);
        return o;
    }
    SceneObject* ImageBox(const std::string& name, SceneObject* parent, Vector2 pos, Vector2 size) {
        SceneObject* o = Box(name, parent, pos, size);
        o->AddBehaviour<Platform::Image>();
        return o;
    }

    void Step() { world.Step(kDt); }
    void Down(Vector2 p) {
        world.Pointers().Down(0, p);
        Step();
    }
    void Move(Vector2 p) {
        world.Pointers().Move(0, p);
        Step();
    }
    void Up(Vector2 p) {
        world.Pointers().Up(0, p);
        Step();
    }

    Platform::World world;
    SceneObject* canvas = nullptr;
};

}  // namespace Velmora::UI::Testing
