#include "platform/FieldTextReader.h"

#include "platform/JsonTypeError.h"

namespace Velmora::Platform {

namespace {

using Handler = FieldTextReader::Handler;

// nlohmann's event interface over our handler.
class Events {
public:
    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using string_t = Json::string_t;
    using binary_t = Json::binary_t;

    explicit Events(Handler& h) : m_h(h) {}

    bool null() { return Value(Json(nullptr)); }
    bool boolean(bool v) { return Value(Json(v)); }
    bool number_integer(number_integer_t v) { return Value(Json(v)); }
    bool number_unsigned(number_unsigned_t v) { return Value(Json(v)); }
    bool number_float(number_float_t v, const string_t&) { return Value(Json(v)); }
    bool string(string_t& v) { return Value(Json(std::move(v))); }
    bool binary(binary_t& v) { return Value(Json(std::move(v))); }
    bool start_object(std::size_t) { return m_h.StartContainer(true); }
    bool key(string_t& k) { return m_h.Key(k); }
    bool end_object() {
        m_h.EndContainer();
        return true;
    }
    bool start_array(std::size_t) { return m_h.StartContainer(false); }
    bool end_array() {
        m_h.EndContainer();
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        m_error = e.what();
        return false;
    }
    const std::string& Error() const { return m_error; }

private:
    bool Value(Json&& v) {
        if (!m_h.rootSeen) {
            // A bare value at the top is no record; the rest must still be JSON to say which.
            m_h.rootSeen = true;
            return true;
        }
        m_h.Value(std::move(v));
        return true;
    }
    Handler& m_h;
    std::string m_error;
};

}  // namespace

void Handler::PushRoot(const Table* table, void* target) {
    frames.clear();
    path.clear();
    // The root record waits for the first object; anything else at the top is no record.
    Frame root;
    root.kind = Frame::Kind::Record;
    root.table = table;
    root.target = target;
    frames.push_back(std::move(root));
}

FieldTextReader::Outcome Handler::Run(const std::string& text, std::string* problem) {
    Events events(*this);
    bool ok = false;
    try {
        ok = Json::sax_parse(text, &events);
    } catch (const Json::exception&) {
        // Nothing of ours throws here; should the library, the tree has the last word.
        throughTree = true;
        return Outcome::NotJson;
    }
    if (throughTree) return Outcome::NotJson;
    if (!ok) {
        // The parsed tree refuses deep nesting before it parses at all, so its message comes
        // first, also when the text is broken somewhere before the deep part.
        std::string nesting = JsonText::NestingError(text);
        if (problem) *problem = nesting.empty() ? events.Error() : std::move(nesting);
        return Outcome::NotJson;
    }
    return rootIsObject ? Outcome::Read : Outcome::NotObject;
}

FieldTextReader::Mark FieldTextReader::MarkOf(const ReadContext& ctx) {
    Mark mark;
    mark.notes = ctx.errors ? ctx.errors->size() : 0;
    mark.references = ctx.references ? ctx.references->size() : 0;
    mark.structuralErrors = ctx.structuralErrors;
    return mark;
}

void FieldTextReader::Rewind(ReadContext& ctx, const Mark& mark) {
    if (ctx.errors && ctx.errors->size() > mark.notes) ctx.errors->resize(mark.notes);
    if (ctx.references && ctx.references->size() > mark.references) ctx.references->resize(mark.references);
    ctx.structuralErrors = mark.structuralErrors;
}

void Handler::Structural(const char* expected, const char* got) {
    ++ctx.structuralErrors;
    ctx.Error(path, ExpectedGotText(expected, got));
}

void Handler::PushRecord(const Table* table, void* target) {
    Frame f;
    f.kind = Frame::Kind::Record;
    f.table = table;
    f.target = target;
    f.pathBase = path.size();
    frames.push_back(std::move(f));
}

void Handler::PushList(const Table* table, void* target) {
    Frame f;
    f.kind = Frame::Kind::List;
    f.table = table;
    f.target = target;
    f.pathBase = path.size();
    frames.push_back(std::move(f));
}

void Handler::PushSkip() {
    Frame f;
    f.kind = Frame::Kind::Skip;
    f.pathBase = path.size();
    f.count = 1;
    frames.push_back(std::move(f));
}

void Handler::PushTree(bool isObject, void (*finish)(Handler&, void*, const Json&), void* target) {
    Frame f;
    f.kind = Frame::Kind::Tree;
    f.target = target;
    f.finish = finish;
    f.pathBase = path.size();
    f.tree = std::make_unique<Json>(isObject ? Json::object() : Json::array());
    f.open.push_back(f.tree.get());
    frames.push_back(std::move(f));
}

bool Handler::NextTarget(const Table*& table, void*& target) {
    Frame& f = frames.back();
    if (f.kind == Frame::Kind::Record) {
        if (f.pendingSkip || !f.pendingTable) return false;
        table = f.pendingTable;
        target = f.pendingField;
        f.pendingTable = nullptr;
        return true;
    }
    // A list: the value is its next element.
    path.resize(f.pathBase);
    path.append("/").append(std::to_string(f.count++));
    target = f.table->append(f.target, &table);
    return target != nullptr;
}

bool Handler::Key(std::string& key) {
    Frame& f = frames.back();
    if (f.kind == Frame::Kind::Tree) {
        Json& object = *f.open.back();
        // A key given again keeps its first place with the new value, as in the parsed tree;
        // its slot starts empty so that an old array there is not taken for an open one.
        Json& slot = object[key];
        slot = nullptr;
        f.open.push_back(&slot);  // the value that follows fills it
        return true;
    }
    if (f.kind != Frame::Kind::Record) return true;  // inside a skipped value
    path.resize(f.pathBase);
    path.append("/").append(key);
    int place = 0;
    f.pendingSkip = !f.table->member(f.target, key, &f.pendingTable, &f.pendingField, &place);
    if (f.pendingSkip) return true;
    // A known key given twice or out of the field list's order: the tree reads it.
    if (place <= f.lastField) {
        throughTree = true;
        return false;
    }
    f.lastField = place;
    return true;
}

void Handler::Value(Json&& value) {
    Frame& f = frames.back();
    if (f.kind == Frame::Kind::Skip) return;
    if (f.kind == Frame::Kind::Tree) {
        Json* slot = f.open.back();
        if (slot->is_array()) {
            slot->push_back(std::move(value));
        } else {
            *slot = std::move(value);
            f.open.pop_back();
        }
        return;
    }
    const Table* table = nullptr;
    void* target = nullptr;
    if (NextTarget(table, target)) table->scalar(*this, target, std::move(value));
}

bool Handler::StartContainer(bool isObject) {
    // Deeper than the tree may go: refused as it refuses it (see Run).
    if (++depth > JsonText::kMaxDepth) return false;
    if (!rootSeen) {
        rootSeen = true;
        if (!isObject) {
            PushSkip();  // an array at the top: no record, but the text may still be JSON
            return true;
        }
        rootIsObject = true;
        frames.back().pathBase = 0;
        return true;
    }
    Frame& f = frames.back();
    if (f.kind == Frame::Kind::Skip) {
        ++f.count;
        return true;
    }
    if (f.kind == Frame::Kind::Tree) {
        Json* slot = f.open.back();
        Json fresh = isObject ? Json::object() : Json::array();
        if (slot->is_array()) {
            slot->push_back(std::move(fresh));
            f.open.push_back(&slot->back());
        } else {
            *slot = std::move(fresh);  // the key's slot is now the open container
        }
        return true;
    }
    const Table* table = nullptr;
    void* target = nullptr;
    if (!NextTarget(table, target)) {
        PushSkip();
        return true;
    }
    if (isObject) table->startObject(*this, target);
    else table->startArray(*this, target);
    return true;
}

void Handler::EndContainer() {
    --depth;
    Frame& f = frames.back();
    if (f.kind == Frame::Kind::Skip) {
        if (--f.count > 0) return;
    } else if (f.kind == Frame::Kind::Tree) {
        f.open.pop_back();
        if (!f.open.empty()) return;
        std::unique_ptr<Json> tree = std::move(f.tree);
        void* target = f.target;
        auto finish = f.finish;
        frames.pop_back();
        finish(*this, target, *tree);
        if (!frames.empty()) path.resize(frames.back().pathBase);
        return;
    }
    frames.pop_back();
    if (!frames.empty()) path.resize(frames.back().pathBase);
}

}  // namespace Velmora::Platform
