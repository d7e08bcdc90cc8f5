#pragma once
#include <string>
#include <vector>

#include "platform/Handle.h"
#include "pretend/PtdComponentActive.h"
#include "pretend/events/BaseReceiverEv.h"

namespace Velmora::Pretend {

class PtdPersister;
class SaveObjectData;
class TrackerEv;

// Reads records kept across scenes at the start of the game and on its filters, and sends
// events for what it finds; what it looks for is the subclass's Track.
class PtdTrackerBase : public PtdComponentActive {
public:
    std::vector<BaseReceiverEv> m_shouldTrackEvs;

    template <class V>
    void Fields(V& v) {
        PtdComponentActive::Fields(v);
        v("m_shouldTrackEvs", m_shouldTrackEvs);
    }

    void InitComponent(Core::ISceneStarter& sceneStarter, IGameController& gameController) override;
    void OnStartGame() override;
    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;

    virtual void Track() = 0;

protected:
    // The record set an entry reads, or none without a store.
    SaveObjectData* RecordsOf(const TrackerEv& entry) const;
    // Logs each entry without a record id once; Track skips them.
    void CheckRecordIds(const std::string& field, const std::vector<const TrackerEv*>& entries) const;

    Platform::Handle<PtdPersister> m_persister;

private:
    virtual const char* TypeName() const = 0;
};

}  // namespace Velmora::Pretend
