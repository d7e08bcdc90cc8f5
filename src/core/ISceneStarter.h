#pragma once
#include "core/ISceneController.h"

namespace Velmora::Core {

class VelEngine;

class ISceneStarter {
public:
    virtual ~ISceneStarter() = default;
    virtual VelEngine* Engine() const = 0;
    // The first collected controller that is a T, or none.
    template <class T>
    T* GetController() const {
        for (ISceneController* c : Controllers())
            if (T* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }
    virtual const std::vector<ISceneController*>& Controllers() const = 0;
};

}  // namespace Velmora::Core
