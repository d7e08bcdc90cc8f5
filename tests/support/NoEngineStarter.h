#pragma once
#include <vector>

#include "core/ISceneStarter.h"

namespace Velmora::Testing {

// A scene starter without an engine or scene controllers: the game controller and its objects
// run on their own, as in a scene built in code.
class NoEngineStarter : public Core::ISceneStarter {
public:
    Core::VelEngine* Engine() const override { return nullptr; }
    const std::vector<Core::ISceneController*>& Controllers() const override { return m_none; }

private:
    std::vector<Core::ISceneController*> m_none;
};

}  // namespace Velmora::Testing
