#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/FieldCodec.h"
#include "platform/SharedFieldCodec.h"

namespace Velmora::Platform {

// Reads a record from JSON text straight into its field list, with exactly the outcome of
// reading the parsed tree with FieldCodec in lenient mode (same defaults, notes and
// structural errors), but without building that tree: a saved file of tens of thousands of
// pairs is read at every start, and the tree's nodes cost more than the reading itself.
// Records, lists, shared records and plain values are read as the text streams by; any other
// kind of field (colours, vectors, references) gets its small subtree built and read by its
// codec. Lenient reading only (saved records): unknown keys are passed over silently.
class FieldTextReader {
public:
    enum class Outcome { Read, NotJson, NotObject };

    template <class T>
    static Outcome Read(const std::string& text, T& record, ReadContext& ctx, std::string* problem = nullptr) {
        Handler handler(ctx);
        handler.PushRoot(&Ops<T>::kTable, &record);
        return handler.Run(text, problem);
    }

    // One kind of field, type-erased: how a value of each JSON shape lands in it.
    struct Handler;
    struct Table {
        void (*scalar)(Handler&, void* target, Json&& value);
        void (*startObject)(Handler&, void* target);
        void (*startArray)(Handler&, void* target);
        // Records only: the field named `key`, or false when it has none of that name.
        bool (*member)(void* target, std::string_view key, const Table** table, void** field);
        // Lists only: a new default element at the end.
        void* (*append)(void* target, const Table** table);
    };

    struct Handler {
        explicit Handler(ReadContext& ctx) : ctx(ctx) {}
        void PushRoot(const Table* table, void* target);
        Outcome Run(const std::string& text, std::string* problem);

        // Called by the tables.
        void PushRecord(const Table* table, void* target);
        void PushList(const Table* table, void* target);
        void PushSkip();
        // Collects the value starting now (an object or an array) into a tree, then reads it
        // with `finish`.
        void PushTree(bool isObject, void (*finish)(Handler&, void* target, const Json&), void* target);
        void Structural(const char* expected, const char* got);

        ReadContext& ctx;
        std::string path;

        struct Frame {
            enum class Kind { Record, List, Skip, Tree } kind;
            const Table* table = nullptr;
            void* target = nullptr;
            std::size_t pathBase = 0;
            std::size_t count = 0;  // elements so far (lists), depth (skips)
            const Table* pendingTable = nullptr;  // records: the field the last key chose
            void* pendingField = nullptr;
            bool pendingSkip = false;
            void (*finish)(Handler&, void*, const Json&) = nullptr;
            std::unique_ptr<Json> tree;  // trees: the value being collected
            std::vector<Json*> open;     // trees: the open containers
        };
        std::vector<Frame> frames;
        bool rootSeen = false;
        bool rootIsObject = false;

        // Where the next value goes: the table and target, or none (skipped).
        bool NextTarget(const Table*& table, void*& target);
        void Value(Json&& value);
        bool StartContainer(bool isObject);
        void EndContainer();
        void Key(std::string& key);
    };

private:
    template <class T>
    struct IsShared : std::false_type {};
    template <class T>
    struct IsShared<std::shared_ptr<T>> : std::true_type {};

    template <class T>
    static constexpr bool kIsRecord = HasFields<T> && !IsHandle<T>::value && !IsVector<T>::value;

    template <class T>
    struct MemberFinder {
        std::string_view key;
        const Table** table;
        void** field;
        bool found = false;
        template <class M>
        void operator()(std::string_view name, M& member) {
            if (found || name != key) return;
            found = true;
            *table = &Ops<M>::kTable;
            *field = &member;
        }
    };

    template <class T>
    struct Ops {
        static void Scalar(Handler& h, void* target, Json&& value) {
            T& out = *static_cast<T*>(target);
            if constexpr (IsShared<T>::value) {
                out = std::make_shared<typename T::element_type>();
                Ops<typename T::element_type>::Scalar(h, out.get(), std::move(value));
            } else if constexpr (IsVector<T>::value) {
                h.Structural("an array", JsonText::KindName(value));
            } else if constexpr (kIsRecord<T>) {
                h.Structural("an object", JsonText::KindName(value));
            } else {
                FieldCodec<T>::Read(value, out, h.ctx, h.path);
            }
        }
        static void StartObject(Handler& h, void* target) {
            T& out = *static_cast<T*>(target);
            if constexpr (IsShared<T>::value) {
                out = std::make_shared<typename T::element_type>();
                Ops<typename T::element_type>::StartObject(h, out.get());
            } else if constexpr (IsVector<T>::value) {
                h.Structural("an array", "an object");
                h.PushSkip();
            } else if constexpr (kIsRecord<T>) {
                h.PushRecord(&kTable, target);
            } else {
                h.PushTree(true, &Finish, target);
            }
        }
        static void StartArray(Handler& h, void* target) {
            T& out = *static_cast<T*>(target);
            if constexpr (IsShared<T>::value) {
                out = std::make_shared<typename T::element_type>();
                Ops<typename T::element_type>::StartArray(h, out.get());
            } else if constexpr (IsVector<T>::value) {
                out = T();
                h.PushList(&kTable, target);
            } else if constexpr (kIsRecord<T>) {
                h.Structural("an object", "an array");
                h.PushSkip();
            } else {
                h.PushTree(false, &Finish, target);
            }
        }
        static bool Member(void* target, std::string_view key, const Table** table, void** field) {
            if constexpr (kIsRecord<T>) {
                MemberFinder<T> finder{key, table, field};
                static_cast<T*>(target)->Fields(finder);
                return finder.found;
            } else {
                return false;
            }
        }
        static void* Append(void* target, const Table** table) {
            if constexpr (IsVector<T>::value) {
                T& list = *static_cast<T*>(target);
                list.emplace_back();
                *table = &Ops<typename T::value_type>::kTable;
                return &list.back();
            } else {
                return nullptr;
            }
        }
        static void Finish(Handler& h, void* target, const Json& value) {
            if constexpr (!IsShared<T>::value && !IsVector<T>::value && !kIsRecord<T>)
                FieldCodec<T>::Read(value, *static_cast<T*>(target), h.ctx, h.path);
        }
        static constexpr Table kTable{&Scalar, &StartObject, &StartArray, &Member, &Append};
    };
};

}  // namespace Velmora::Platform
