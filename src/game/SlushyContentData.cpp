#include "game/SlushyContentData.h"

#include <utility>

namespace Oakhaven::Coralbake {

SlushyContentData::SlushyContentData(std::string type, float y) : m_type(std::move(type)), m_y(y) {}

void SlushyContentData::Update(const std::string& type, float y) {
    m_type = type;  // keeps its buffer: a layer is stored again and again while it is poured
    m_y = y;
}

}  // namespace Oakhaven::Coralbake
