#pragma once
#include <functional>
#include <optional>
#include <string>

#include "platform/FieldCodec.h"
#include "platform/FieldTextReader.h"
#include "platform/FieldTextWriter.h"
#include "platform/Json.h"

namespace Velmora::Serialization {

// Stores records in files, written and read through their field lists.
class IDataSerializer {
public:
    virtual ~IDataSerializer() = default;

    template <class T>
    bool Save(const T& data, const std::string& path) {
        return SaveText(Platform::FieldTextWriter::ToText(data), path);
    }
    // None when there is no file, or when the file cannot be read as a T.
    template <class T>
    std::optional<T> Load(const std::string& path) {
        T data{};
        if (!LoadInto(path, [&data](const std::string& text, Platform::ReadContext& ctx, std::string* problem) {
                return Platform::FieldTextReader::Read(text, data, ctx, problem);
            }))
            return std::nullopt;
        return data;
    }
    virtual bool Exists(const std::string& path) = 0;
    virtual void Delete(const std::string& path) = 0;

protected:
    // Reads the file's text into the record being loaded (lenient reading).
    using Reader =
        std::function<Platform::FieldTextReader::Outcome(const std::string&, Platform::ReadContext&, std::string*)>;
    // Compact JSON text of a record, written straight from its field list.
    virtual bool SaveText(const std::string& text, const std::string& path) = 0;
    virtual bool LoadInto(const std::string& path, const Reader& reader) = 0;
};

}  // namespace Velmora::Serialization
