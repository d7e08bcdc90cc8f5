// A saved file read into each persisted record, by the streaming reader the game loads its
// saves with and by the tree reader, which must agree; what the streaming reader let through is saved again and
// must read back as the same record.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/SlushyPersisterData.h"
#include "platform/FieldTextReader.h"
#include "platform/FieldTextWriter.h"
#include "pretend/persistence/PtdPersisterData.h"
#include "targets/FuzzTargets.h"
#include "targets/SavedDataReaders.h"

namespace Velmora::Fuzz {

using namespace Velmora::Platform;

namespace {
struct StreamRead {
    FieldTextReader::Outcome outcome;
    int structuralErrors = 0;
};

// As the game's saved-file loader reads: lenient, notes collected.
template <class T>
StreamRead ReadStreaming(const std::string& text, T& record) {
    std::vector<std::string> notes;
    ReadContext ctx;
    ctx.mode = ReadContext::Mode::Lenient;
    ctx.errors = &notes;
    std::string problem;
    FieldTextReader::Outcome outcome = FieldTextReader::Read(text, record, ctx, &problem);
    return {outcome, ctx.structuralErrors};
}

[[noreturn]] void Fail(const char* record, const char* what, const std::string& a, const std::string& b) {
    std::fprintf(stderr, "saved data (%s): %s\n  first:  %s\n  second: %s\n", record, what, a.c_str(), b.c_str());
    std::abort();
}

template <class T>
void ReadRecord(const std::string& text, const char* name) {
    // The game reads its saves in one pass; what it makes of any text must be what reading
    // the parsed tree makes of it, or a repeated key or an odd value loses saved data.
    if (const std::string differences = SavedReaderDifference<T>(text); !differences.empty())
        Fail(name, "the two readers differ", text, differences);

    T streamed{};
    const StreamRead read = ReadStreaming(text, streamed);
    // A file the game accepts is saved again on the next save: that text has to read back to
    // the very record it came from, or the next start loses what this one kept.
    if (read.outcome != FieldTextReader::Outcome::Read || read.structuralErrors != 0) return;
    const std::string saved = FieldTextWriter::ToText(streamed);
    T again{};
    const StreamRead reread = ReadStreaming(saved, again);
    if (reread.outcome != FieldTextReader::Outcome::Read || reread.structuralErrors != 0)
        Fail(name, "a saved record does not read back", text, saved);
    const std::string savedAgain = FieldTextWriter::ToText(again);
    if (savedAgain != saved) Fail(name, "a saved record reads back as another", saved, savedAgain);
}
}  // namespace

int FuzzSavedData(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    ReadRecord<Pretend::PtdPersisterData>(text, "ptddata.txt");
    ReadRecord<Oakhaven::Coralbake::SlushyPersisterData>(text, "slushydata.txt");
    return 0;
}

}  // namespace Velmora::Fuzz
