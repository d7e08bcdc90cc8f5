#pragma once
#include <algorithm>
#include <concepts>
#include <cstddef>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/Log.h"
#include "util/MathExtensions.h"

namespace Velmora {

// The callables that ListExt takes. They are template parameters, so a lambda is called
// directly, with nothing allocated.
template <class F, class Accumulator, class Item>
concept Reducer = std::invocable<F&, Accumulator, const Item&> &&
    std::convertible_to<std::invoke_result_t<F&, Accumulator, const Item&>, Accumulator>;
template <class F, class Item>
concept Mapper = std::invocable<F&, const Item&>;
template <class F, class Item>
concept Iterator = std::invocable<F&, const Item&, int>;

// Something that may be none: a pointer, a handle, an optional.
template <class T>
concept Nullable = std::default_initializable<T> && requires(const T& t) {
    static_cast<bool>(t);
};

class ListExt {
public:
    // Out-of-range indices are a caller fault: a warning, and the list is left as it is.
    template <class T>
    static void Swap(std::vector<T>& list, int a, int b) {
        if (!InRange(list, a) || !InRange(list, b)) {
            Platform::Log::Warning("ListExt.Swap: index " + std::to_string(InRange(list, a) ? b : a) +
                                   " is outside a list of " + std::to_string(list.size()));
            return;
        }
        std::iter_swap(list.begin() + a, list.begin() + b);
    }

    // In place, from the back, with one new generator.
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        Platform::RandomGenerator random = MathExtensions::GetRandom();
        for (int n = static_cast<int>(list.size()); n > 1; --n) {
            const int k = random.Range(0, n);
            std::iter_swap(list.begin() + k, list.begin() + (n - 1));
        }
    }

    template <class T>
    static bool IsEqual(const std::vector<T>& list1, const std::vector<T>& list2) {
        return list1 == list2;
    }

    // Every element of list2 is in list1; with shouldSameSize the counts must match as well.
    template <class T>
    static bool IsContain(const std::vector<T>& list1, const std::vector<T>& list2, bool shouldSameSize) {
        if (shouldSameSize && list1.size() != list2.size()) return false;
        return std::all_of(list2.begin(), list2.end(), [&list1](const T& item) {
            return std::find(list1.begin(), list1.end(), item) != list1.end();
        });
    }

    // The first element that is not none; none when there is none.
    template <Nullable T>
    static T GetNullable(const std::vector<T>& list) {
        for (const T& item : list)
            if (static_cast<bool>(item)) return item;
        return T{};
    }

    template <class T, Mapper<T> F>
    static auto Map(const std::vector<T>& items, F mapper) {
        std::vector<std::decay_t<std::invoke_result_t<F&, const T&>>> out;
        out.reserve(items.size());
        for (const T& item : items) out.push_back(mapper(item));
        return out;
    }

    template <class T, class Accumulator, Reducer<Accumulator, T> F>
    static Accumulator Fold(const std::vector<T>& items, Accumulator initialValue, F reducer) {
        Accumulator accumulator = std::move(initialValue);
        for (const T& item : items) accumulator = reducer(std::move(accumulator), item);
        return accumulator;
    }

    template <class T, Iterator<T> F>
    static void Loop(const std::vector<T>& list, F iter) {
        for (std::size_t i = 0; i < list.size(); ++i) iter(list[i], static_cast<int>(i));
    }

private:
    template <class T>
    static bool InRange(const std::vector<T>& list, int index) {
        return index >= 0 && static_cast<std::size_t>(index) < list.size();
    }
};

}  // namespace Velmora
