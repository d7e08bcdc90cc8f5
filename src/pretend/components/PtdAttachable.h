#pragma once
#include <optional>
#include <vector>

#include "pretend/IDataProvider.h"
#include "pretend/ParentAreaData.h"
#include "pretend/PtdComponentActive.h"
#include "pretend/events/AttachEv.h"

namespace Velmora::Pretend {

// Attaches the owner to another object on an event, straight into that object's area (no
// move), and tells the owner where it belongs when the scene is restored.
class PtdAttachable : public PtdComponentActive, public IDataProviderOf<ParentAreaData> {
public:
    std::vector<AttachEv> m_attachEvs;

    template <class V>
    void Fields(V& v) {
        PtdComponentActive::Fields(v);
        v("m_attachEvs", m_attachEvs);
    }

    bool OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) override;
    // For the owner's own record holding "stick_to_other": the area of the entry with that
    // event id.
    std::optional<ParentAreaData> ProvideData(const SaveObjectData& data) override;
};

}  // namespace Velmora::Pretend
