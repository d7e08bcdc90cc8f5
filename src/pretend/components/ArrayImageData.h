#pragma once
#include <string>
#include <vector>

#include "util/SpriteData.h"

namespace Velmora::Pretend {

// One key of an arrayable image: the pictures it offers, each under a value id. The list's
// order is also the order of its flip-book.
class ArrayImageData {
public:
    std::string m_id;
    std::vector<SpriteData> m_valueData;

    template <class V>
    void Fields(V& v) {
        v("m_id", m_id);
        v("m_valueData", m_valueData);
    }
};

}  // namespace Velmora::Pretend
