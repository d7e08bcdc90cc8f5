/*
 * Runs two readers of saved game data over the same bytes and reports where they disagree. Each
 * record type is read once straight from the text and once through a parsed tree; the two results
 * are compared field by field, and the lines that come out are prefixed with the type's name. An
 * empty result means the readers agree on both types.
 */
#include "targets/SavedDataReaders.h"

#include <cstdint>

#include "game/SlushyPersisterData.h"
#include "pretend/persistence/PtdPersisterData.h"

namespace Velmora::Fuzz {

namespace {

const char* OutcomeName(Platform::FieldTextReader::Outcome outcome) {
    switch (outcome) {
        case Platform::FieldTextReader::Outcome::Read:
            return "read";
        case Platform::FieldTextReader::Outcome::NotJson:
            return "not JSON";
        case Platform::FieldTextReader::Outcome::NotObject:
            return "not an object";
    }
    return "?";
}

std::string Notes(const std::vector<std::string>& notes) {
    std::string out = "[";
    for (std::size_t i = 0; i < notes.size(); ++i) out += (i ? " | " : "") + notes[i];
    return out + "]";
}

// Splits at newlines so that each line carries the prefix; empty input adds nothing. After a final
// newline start equals size(), so no bare prefix follows the last line.
void Prefixed(std::string& out, std::string_view prefix, const std::string& lines) {
    std::size_t start = 0;
    while (start < lines.size()) {
        std::size_t end = lines.find('\n', start);
        if (end == std::string::npos) end = lines.size();
        out.append(prefix).append(": ").append(lines, start, end - start).push_back('\n');
        start = end + 1;
    }
}

}  // namespace

std::string DescribeReadDifference(const SavedRead& streaming, const SavedRead& tree) {
    std::string out;
    auto differ = [&out](const char* what, const std::string& s, const std::string& t) {
        if (s != t) out += std::string(what) + ": streaming " + s + ", tree " + t + "\n";
    };
    // A throw in either reader ends the comparison, even if both threw the same message: the other
    // fields may then be only partly filled, and comparing them would add noise.
    if (!streaming.thrown.empty()) out += "the streaming reader threw: " + streaming.thrown + "\n";
    if (!tree.thrown.empty()) out += "the tree reader threw: " + tree.thrown + "\n";
    if (!out.empty()) return out;
    differ("outcome", OutcomeName(streaming.outcome), OutcomeName(tree.outcome));
    differ("problem", "\"" + streaming.problem + "\"", "\"" + tree.problem + "\"");
    differ("record", streaming.record, tree.record);
    differ("notes", Notes(streaming.notes), Notes(tree.notes));
    differ("structural errors", std::to_string(streaming.structural), std::to_string(tree.structural));
    return out;
}

std::string SavedDataReaderDifferences(std::string_view bytes) {
    const std::string text(bytes);
    std::string out;
    Prefixed(out, "PtdPersisterData", SavedReaderDifference<Pretend::PtdPersisterData>(text));
    Prefixed(out, "SlushyPersisterData",
             SavedReaderDifference<Oakhaven::Coralbake::SlushyPersisterData>(text));
    return out;
}

std::string SavedDataReaderDifferences(const std::uint8_t* data, std::size_t size) {
    return SavedDataReaderDifferences(std::string_view(reinterpret_cast<const char*>(data), size));
}

}  // namespace Velmora::Fuzz
