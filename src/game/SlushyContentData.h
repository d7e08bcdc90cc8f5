#pragma once
#include <string>

namespace Oakhaven::Coralbake {

// One poured layer of the slushy cup: its flavour and the level it reached.
class SlushyContentData {
public:
    std::string m_type;
    float m_y = 0.0f;

    SlushyContentData() = default;
    SlushyContentData(std::string type, float y);

    template <class V>
    void Fields(V& v) {
        v("m_type", m_type);
        v("m_y", m_y);
    }

    void Update(const std::string& type, float y);
};

}  // namespace Oakhaven::Coralbake
