#pragma once

namespace Velmora::Core {

class VelEngine;

// A long-lived system created by the engine from its template.
class ISystem {
public:
    virtual ~ISystem() = default;
    // Self-contained setup; must not rely on any other system.
    virtual void InitSystem() = 0;
    // Wiring to other systems; every system has finished InitSystem by now.
    virtual void StartSystem(VelEngine& gameEngine) = 0;
    virtual void UpdateSystem(float dt) = 0;
    // After a scene has loaded, with its build index.
    virtual void OnChangeScene(int index) = 0;
};

}  // namespace Velmora::Core
