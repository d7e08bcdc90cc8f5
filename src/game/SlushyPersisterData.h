#pragma once
#include <string>
#include <vector>

#include "game/SlushyContentData.h"

namespace Oakhaven::Coralbake {

// The layers of the slushy cup, bottom layer first.
class SlushyPersisterData {
public:
    std::vector<SlushyContentData> m_content;

    SlushyPersisterData();

    template <class V>
    void Fields(V& v) {
        v("m_content", m_content);
    }

    void ResetData();
    // Appends when index is past the last entry, else overwrites entry index. A negative
    // index names no layer and is ignored.
    void SaveContent(int index, const std::string& type, float y);
    const std::vector<SlushyContentData>& GetContent() const { return m_content; }
};

}  // namespace Oakhaven::Coralbake
