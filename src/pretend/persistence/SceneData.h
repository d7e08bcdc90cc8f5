#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/SharedFieldCodec.h"
#include "pretend/persistence/SaveObjectData.h"

namespace Velmora::Pretend {

// The saved state of one scene: one record per saveable object, as of the last scene save.
// The records are shared so that an object loaded from one keeps writing into the listed one.
class SceneData {
public:
    std::string m_sceneId;
    std::vector<std::shared_ptr<SaveObjectData>> m_saveables;

    SceneData() = default;
    explicit SceneData(std::string sceneId) : m_sceneId(std::move(sceneId)) {}

    template <class V>
    void Fields(V& v) {
        v("m_sceneId", m_sceneId);
        v("m_saveables", m_saveables);
    }
};

}  // namespace Velmora::Pretend
