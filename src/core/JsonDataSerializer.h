#pragma once
#include "core/IDataSerializer.h"

namespace Velmora::Serialization {

// Compact JSON text files, written atomically. A file that exists but is not a readable
// record (bad JSON, truncated, a record or list of the wrong kind) is moved aside next to
// itself with one warning, and reads as no file; a wrongly typed plain field inside an
// otherwise readable file keeps its default.
class JsonDataSerializer : public IDataSerializer {
public:
    bool Exists(const std::string& path) override;
    void Delete(const std::string& path) override;

protected:
    bool SaveText(const std::string& text, const std::string& path) override;
    bool LoadInto(const std::string& path, const Reader& reader) override;
};

}  // namespace Velmora::Serialization
