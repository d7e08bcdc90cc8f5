#pragma once
#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/FieldCodec.h"
#include "pretend/IActiveComponent.h"
#include "pretend/events/BaseReceiverEv.h"
#include "pretend/events/EventIdBits.h"

namespace Velmora::Platform {
class Behaviour;
}

namespace Velmora::Pretend {

// Walks a component's field list and gathers the event-id bits of every receiver filter in
// it, nested records and lists included. A filter that compares ids other than for equality
// could hear anything.
class ReceiverBitsCollector {
public:
    std::uint64_t bits = 0;

    template <class T>
    void operator()(std::string_view, T& value) {
        Visit(value);
    }

private:
    template <class T>
    struct IsOptional : std::false_type {};
    template <class T>
    struct IsOptional<std::optional<T>> : std::true_type {};

    template <class T>
    void Visit(T& value) {
        if constexpr (std::is_base_of_v<BaseReceiverEv, T>) {
            const BaseReceiverEv& filter = value;
            bits |= filter.m_compareEvType == ComparisonType::Match ? EventIdBits(filter.m_eventId) : kHearsEveryEvent;
            if constexpr (Platform::HasFields<T>) value.Fields(*this);
        } else if constexpr (Platform::IsVector<T>::value) {
            for (auto& e : value) Visit(e);
        } else if constexpr (IsOptional<T>::value) {
            if (value) Visit(*value);
        } else if constexpr (Platform::HasFields<T>) {
            value.Fields(*this);
        }
    }
};

// The registered component types whose reactions all go through their receiver filters, with
// how to read their bits. Filled by the type registry; components of any other type hear
// every event.
class ReceiverBits {
public:
    using Reader = std::uint64_t (*)(Platform::Behaviour&);
    static void Add(std::type_index type, Reader reader);
    static std::uint64_t Of(Platform::Behaviour& component);
};

// Called by the type registry for every type it registers (found through the type's
// namespaces): a component type records its reader, unless it declares
//   static constexpr bool kHearsEveryEvent = true;
// because it reacts to events its filters do not name.
template <class T>
    requires(std::is_base_of_v<IActiveComponent, T> && Platform::HasFields<T>)
void OnTypeRegistered(T*) {
    if constexpr (requires { T::kHearsEveryEvent; }) {
        if constexpr (T::kHearsEveryEvent) return;
    }
    ReceiverBits::Add(typeid(T), [](Platform::Behaviour& b) -> std::uint64_t {
        ReceiverBitsCollector collector;
        static_cast<T&>(b).Fields(collector);
        return collector.bits;
    });
}

}  // namespace Velmora::Pretend
