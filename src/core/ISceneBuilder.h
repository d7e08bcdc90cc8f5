#pragma once
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/SceneObject.h"

namespace Velmora {

// Extension point for scenes assembled by code; no scene of the game uses one.
class ISceneBuilder : public Platform::Behaviour {
public:
    virtual const std::vector<std::string>& BuilderIds() const = 0;
    virtual void BuildScene(const std::string& builderId) = 0;
    virtual void ApplyTemplate(Platform::SceneObject&) {}
};

}  // namespace Velmora
