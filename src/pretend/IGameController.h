#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/Handle.h"
#include "pretend/IDataProvider.h"
#include "pretend/events/BaseSenderEv.h"
#include "pretend/persistence/SaveObjectData.h"

namespace Velmora::Platform {
class LayoutRect;
}

namespace Velmora::Pretend {

class IComponent;
class IComponentController;
class PtdObject;

// What a component may ask of its scene's game controller.
class IGameController {
public:
    virtual ~IGameController() = default;
    virtual Platform::LayoutRect* MainRoot() const = 0;
    virtual void RetainComponent(IComponent& comp) = 0;
    virtual void OnComponentProcessed(IComponentController* processor, IComponent& comp) = 0;
    virtual void BeginComponentInteraction(PtdObject& obj) = 0;
    virtual void ProcessComponentInteraction(PtdObject& obj) = 0;
    virtual void BroadcastEvent(PtdObject& obj, const BaseSenderEv& ev) = 0;
    virtual void ToScene(const std::string& sceneId) = 0;
    virtual PtdObject* GetObjectById(const std::string& id) const = 0;

    // The first answer of the providers of T, in registration order; none when none answers.
    template <class T>
    std::optional<T> GetProviderData(const SaveObjectData& componentData) {
        for (const Platform::Handle<IDataProvider>& provider : DataProviders()) {
            if (auto* typed = dynamic_cast<IDataProviderOf<T>*>(provider.Get())) {
                if (std::optional<T> answer = typed->ProvideData(componentData)) return answer;
            }
        }
        return std::nullopt;
    }

protected:
    // Handles: a provider's scene object may be destroyed while the controller lives on.
    virtual const std::vector<Platform::Handle<IDataProvider>>& DataProviders() const = 0;
};

}  // namespace Velmora::Pretend
