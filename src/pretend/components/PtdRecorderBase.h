#pragma once
#include <string>
#include <vector>

#include "platform/Handle.h"
#include "pretend/PtdComponentActive.h"
#include "pretend/events/RecordEv.h"

namespace Velmora::Pretend {

class PtdPersister;
class SaveObjectData;

// Writes records kept across scenes into the scene-state store, in its saved or its
// in-memory record set; what a record becomes is the subclass's Record.
class PtdRecorderBase : public PtdComponentActive {
public:
    std::vector<RecordEv> m_recordEvs;

    template <class V>
    void Fields(V& v) {
        PtdComponentActive::Fields(v);
        v("m_recordEvs", m_recordEvs);
    }

    void InitComponent(Core::ISceneStarter& sceneStarter, IGameController& gameController) override;
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;

    virtual void Record(const std::string& recordId, SaveObjectData& saveObjectData,
                        const BaseSenderEv& ev) = 0;

protected:
    // The persisters system's store: none once it is gone, and nothing is recorded then.
    Platform::Handle<PtdPersister> m_persister;

private:
    virtual const char* TypeName() const = 0;
};

}  // namespace Velmora::Pretend
