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
//
// The text is read in one pass when every object gives its known keys once each and in
// declaration order, which is how our writer writes them. A file edited by hand or by an older
// build may give a key twice (the parsed tree keeps the last value) or in another order (the
// tree's notes follow the field list): such a text is read again through the parsed tree, from
// the record as it was, so that the outcome is the tree's in every case.
class FieldTextReader {
public:
    enum class Outcome { Read, NotJson, NotObject };

    template <class T>
    static Outcome Read(const std::string& text, T& record, ReadContext& ctx, std::string* problem = nullptr) {
        static_assert(std::is_copy_assignable_v<T>, "a record read from text can be put back as it was");
        const T before = record;
        const Mark mark = MarkOf(ctx);
        Outcome outcome;
        bool throughTree;
        {
            Handler handler(ctx);
            handler.PushRoot(&Ops<T>::kTable, &record);
            outcome = handler.Run(text, problem);
            throughTree = handler.throughTree;
        }
        if (outcome == Outcome::Read && !throughTree) return outcome;
        // Text that is no record leaves nothing behind, as the tree never reads it.
        Rewind(ctx, mark);
        record = before;
        if (!throughTree) return outcome;
        Json tree;
        if (!JsonText::Parse(text, tree, problem)) return Outcome::NotJson;
        if (!tree.is_object()) return Outcome::NotObject;
        ReadFields(tree, record, ctx, "");
        return Outcome::Read;
    }

    // One kind of field, type-erased: how a value of each JSON shape lands in it.
    struct Handler;
    struct Table {
        void (*scalar)(Handler&, void* target, Json&& value);
        void (*startObject)(Handler&, void* target);
        void (*startArray)(Handler&, void* target);
        // Records only: the field named `key` and its place in the field list, or false when
        // it has none of that name.
        bool (*member)(void* target, std::string_view key, const Table** table, void** field, int* index);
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
        // Set when the text must be read through the parsed tree instead (see the class).
        bool throughTree = false;

        struct Frame {
            enum class Kind { Record, List, Skip, Tree } kind;
            const Table* table = nullptr;
            void* target = nullptr;
            std::size_t pathBase = 0;
            std::size_t count = 0;  // elements so far (lists), depth (skips)
            int lastField = -1;     // records: place in the field list of the last known key
            const Table* pendingTable = nullptr;  // records: the field the last key chose
            void* pendingField = nullptr;
            bool pendingSkip = false;
            void (*finish)(Handler&, void*, const Json&) = nullptr;
            std::unique_ptr<Json> tree;  // trees: the value being collected
            std::vector<Json*> open;     // trees: the open containers
        };
        std::vector<Frame> frames;
        int depth = 0;  // containers open in the text
        bool rootSeen = false;
        bool rootIsObject = false;

        // Where the next value goes: the table and target, or none (skipped).
        bool NextTarget(const Table*& table, void*& target);
        void Value(Json&& value);
        bool StartContainer(bool isObject);
        void EndContainer();
        bool Key(std::string& key);
    };

private:
    // How far a read had got in the context, to take back what a one-pass read added.
    struct Mark {
        std::size_t notes = 0;
        std::size_t references = 0;
        int structuralErrors = 0;
    };
    static Mark MarkOf(const ReadContext& ctx);
    static void Rewind(ReadContext& ctx, const Mark& mark);

    template <class T>
    struct IsShared : std::false_type {};
    template <class T>
    struct IsShared<std::shared_ptr<T>> : std::true_type {};

    template <class T>
    static constexpr bool kIsRecord = HasFields<T> && !IsHandle<T>::value && !IsVector<T>::value;
    // Plain values whose codec, given an object or an array, looks only at that kind: the
    // container is passed over instead of being built.
    template <class T>
    static constexpr bool kKindOnly = std::is_arithmetic_v<T> || std::is_same_v<T, std::string> ||
                                      (std::is_enum_v<T> && NamedEnum<T>);

    template <class T>
    struct MemberFinder {
        std::string_view key;
        const Table** table;
        void** field;
        int* index;
        int place = 0;
        bool found = false;
        template <class M>
        void operator()(std::string_view name, M& member) {
            if (found) return;
            if (name != key) {
                ++place;
                return;
            }
            found = true;
            *table = &Ops<M>::kTable;
            *field = &member;
            *index = place;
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
            } else if constexpr (kKindOnly<T>) {
                FieldCodec<T>::Read(Json::object(), out, h.ctx, h.path);
                h.PushSkip();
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
            } else if constexpr (kKindOnly<T>) {
                FieldCodec<T>::Read(Json::array(), out, h.ctx, h.path);
                h.PushSkip();
            } else {
                h.PushTree(false, &Finish, target);
            }
        }
        static bool Member(void* target, std::string_view key, const Table** table, void** field,
                           int* index) {
            if constexpr (kIsRecord<T>) {
                MemberFinder<T> finder{key, table, field, index};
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
