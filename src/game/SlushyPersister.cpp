#include "game/SlushyPersister.h"

namespace Oakhaven::Coralbake {

void SlushyPersister::Init(Velmora::Serialization::IDataSerializer&) {
    m_data = SlushyPersisterData();
}

void SlushyPersister::FlushSaveObjects() { m_data.ResetData(); }

void SlushyPersister::SaveContent(int index, const std::string& type, float y) {
    m_data.SaveContent(index, type, y);
}

void SlushyPersister::ResetData() { m_data.ResetData(); }

const std::vector<SlushyContentData>& SlushyPersister::GetContent() const { return m_data.GetContent(); }

int SlushyPersister::GetContentCount() const { return static_cast<int>(m_data.GetContent().size()); }

}  // namespace Oakhaven::Coralbake
