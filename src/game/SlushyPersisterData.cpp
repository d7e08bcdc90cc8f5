/*
 * Keeps the layers as a list without gaps that grows by at most one entry per call.
 */
#include "game/SlushyPersisterData.h"

namespace Oakhaven::Coralbake {

SlushyPersisterData::SlushyPersisterData() { ResetData(); }

void SlushyPersisterData::ResetData() { m_content = std::vector<SlushyContentData>(); }

void SlushyPersisterData::SaveContent(int index, const std::string& type, float y) {
    if (index < 0) return;
    const auto at = static_cast<std::size_t>(index);
    // With 2 layers stored, index 5 adds the layer as entry 2, not 5.
    if (at >= m_content.size()) m_content.emplace_back(type, y);
    else m_content[at].Update(type, y);
}

}  // namespace Oakhaven::Coralbake
