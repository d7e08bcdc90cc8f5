/*
 * Maps component types to functions that read which event-id bits their filters can hear.
 */
#include "pretend/ReceiverBits.h"

#include <unordered_map>

#include "platform/Behaviour.h"

namespace Velmora::Pretend {

namespace {

// Created on first use, so Add works even during static initialisation.
std::unordered_map<std::type_index, ReceiverBits::Reader>& Readers() {
    static std::unordered_map<std::type_index, ReceiverBits::Reader> readers;
    return readers;
}

}  // namespace

void ReceiverBits::Add(std::type_index type, Reader reader) { Readers()[type] = reader; }

std::uint64_t ReceiverBits::Of(Platform::Behaviour& component) {
    // Looks up the exact runtime type; a subclass does not inherit its base's reader.
    auto it = Readers().find(typeid(component));
    return it == Readers().end() ? kHearsEveryEvent : it->second(component);
}

}  // namespace Velmora::Pretend
