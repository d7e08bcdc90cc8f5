#pragma once
#include <string>

#include "platform/CanvasGroup.h"
#include "platform/Image.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"
#include "platform/World.h"
#include "tween/ITween.h"

namespace Velmora::Tween::Testing {

// A tween that runs for a fixed number of updates and counts what is asked of it.
class FakeTween : public ITween {
public:
    FakeTween(std::string id, int steps) : m_id(std::move(id)), m_steps(steps) {}

    const std::string& TweenId() const override { return m_id; }
    bool IsPlaying() const override { return m_left > 0; }
    void Setup() override { ++setups; }
    void Play() override {
        ++plays;
        m_left = m_steps;
    }
    void Stop() override {
        ++stops;
        m_left = 0;
    }
    void FastForward() override {
        ++fastForwards;
        m_left = 0;
    }
    bool UpdateTween(float) override {
        ++updates;
        if (m_left == 0) return false;
        --m_left;
        return m_left > 0;
    }

    int setups = 0;
    int plays = 0;
    int stops = 0;
    int fastForwards = 0;
    int updates = 0;

private:
    std::string m_id;
    int m_steps;
    int m_left = 0;
};

// A live object with an image, for tweens to play on.
inline Platform::SceneObject* MakeImageObject(Platform::World& world, const std::string& name,
                                              Platform::SceneObject* parent = nullptr) {
    Platform::SceneObject* go = world.CreateObject(name, parent);
    go->AddBehaviour<Platform::Image>();
    return go;
}

}  // namespace Velmora::Tween::Testing
