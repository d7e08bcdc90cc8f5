#pragma once
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FieldCodec.h"
#include "platform/FieldContext.h"
#include "platform/FieldTextReader.h"
#include "platform/FieldTextWriter.h"
#include "platform/Json.h"

namespace Velmora::Fuzz {

// What one reader made of a saved file: its verdict, the record as it would be written back,
// its notes, how many records or lists had the wrong kind, and why the text is no JSON.
struct SavedRead {
    Platform::FieldTextReader::Outcome outcome = Platform::FieldTextReader::Outcome::Read;
    std::string record;
    std::vector<std::string> notes;
    int structural = 0;
    std::string problem;
    std::string thrown;  // what escaped the reader, if anything did
};

// The game's reader: straight from the text, without a tree.
template <class T>
SavedRead ReadSavedStreaming(const std::string& text) {
    SavedRead r;
    try {
        T record{};
        Platform::ReadContext ctx;
        ctx.mode = Platform::ReadContext::Mode::Lenient;
        ctx.errors = &r.notes;
        r.outcome = Platform::FieldTextReader::Read(text, record, ctx, &r.problem);
        r.structural = ctx.structuralErrors;
        if (r.outcome == Platform::FieldTextReader::Outcome::Read)
            r.record = Platform::FieldTextWriter::ToText(record);
    } catch (const std::exception& e) {
        r.thrown = e.what();
    }
    return r;
}

// The reference: the parsed tree, read by the field codecs in lenient mode.
template <class T>
SavedRead ReadSavedThroughTree(const std::string& text) {
    SavedRead r;
    try {
        Platform::Json tree;
        if (!Platform::JsonText::Parse(text, tree, &r.problem)) {
            r.outcome = Platform::FieldTextReader::Outcome::NotJson;
            return r;
        }
        if (!tree.is_object()) {
            r.outcome = Platform::FieldTextReader::Outcome::NotObject;
            return r;
        }
        T record{};
        Platform::ReadContext ctx;
        ctx.mode = Platform::ReadContext::Mode::Lenient;
        ctx.errors = &r.notes;
        Platform::ReadFields(tree, record, ctx, "");
        r.outcome = Platform::FieldTextReader::Outcome::Read;
        r.structural = ctx.structuralErrors;
        r.record = Platform::FieldTextWriter::ToText(record);
    } catch (const std::exception& e) {
        r.thrown = e.what();
    }
    return r;
}

// Every way the two reads differ, one line each; empty when they agree.
std::string DescribeReadDifference(const SavedRead& streaming, const SavedRead& tree);

// How the two readers differ on `text` read as a T; empty when they agree.
template <class T>
std::string SavedReaderDifference(const std::string& text) {
    return DescribeReadDifference(ReadSavedStreaming<T>(text), ReadSavedThroughTree<T>(text));
}

// The bytes read as each persisted record of the game (what "ptddata.txt" and "slushydata.txt"
// hold) by both readers: every difference, each line naming the record type; empty when the
// readers agree on all of them. For tests and fuzzing alike.
std::string SavedDataReaderDifferences(std::string_view bytes);
std::string SavedDataReaderDifferences(const std::uint8_t* data, std::size_t size);

}  // namespace Velmora::Fuzz
