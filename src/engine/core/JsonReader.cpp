#include "engine/core/JsonReader.h"

#include <algorithm>
#include <vector>

#include "engine/core/JsonError.h"

namespace Engine {
namespace {

using nlohmann::json;

// Places as the library itself gives them in its messages ("line 3, column 19"), with the
// offset of the faulty byte.
std::string Position(std::string_view text, std::size_t charsRead) {
    // `charsRead` counts the offending character (and the end of the input as one more).
    const std::size_t consumed = std::min(charsRead, text.size());
    const std::string_view before = text.substr(0, consumed);
    const std::size_t line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
    const std::size_t lastBreak = before.rfind('\n');
    const std::size_t column = lastBreak == std::string_view::npos ? consumed : consumed - lastBreak - 1;
    return "line " + std::to_string(line) + ", column " + std::to_string(column) + " (byte " +
           std::to_string(consumed == 0 ? 0 : consumed - 1) + ")";
}

std::string ShownKey(const std::string& key) {
    constexpr std::size_t kMaxShown = 64;
    std::string out;
    for (std::size_t i = 0; i < key.size() && i < kMaxShown; ++i) {
        const auto c = static_cast<unsigned char>(key[i]);
        out += (c < 0x20 || c == 0x7f) ? '?' : key[i];
    }
    if (key.size() > kMaxShown) out += "...";
    return out;
}

// Builds the document as the library's own DOM builder does, and watches the keys. The
// stack holds the open containers; only the innermost one grows, so pointers to the outer
// ones stay valid.
class Builder {
public:
    Builder(std::string_view text, json& root, const JsonReader::Options& options)
        : text_(text), root_(root), options_(options) {}

    bool null() { return Add(nullptr); }
    bool boolean(bool v) { return Add(v); }
    bool number_integer(json::number_integer_t v) { return Add(v); }
    bool number_unsigned(json::number_unsigned_t v) { return Add(v); }
    bool number_float(json::number_float_t v, const std::string&) { return Add(v); }
    bool string(std::string& v) { return Add(std::move(v)); }
    bool binary(json::binary_t& v) { return Add(json::binary(std::move(v))); }
    bool start_object(std::size_t) { return Open(json::object()); }
    bool start_array(std::size_t) { return Open(json::array()); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }

    bool key(std::string& k) {
        Frame& top = stack_.back();
        if (top.node->contains(k)) {
            const std::string path = PathWith(k);
            if (options_.duplicateKeys == JsonReader::DuplicateKeys::Refuse) {
                error_ = path + ": duplicate key";
                return false;
            }
            if (options_.onDuplicate) options_.onDuplicate(path);
        }
        top.key = k;
        return true;
    }

    bool parse_error(std::size_t charsRead, const std::string& lastToken, const json::exception& ex) {
        // The kind without the document's bytes comes from the one place that strips them.
        const std::string kind =
            ex.id == 406 ? "number out of range" : JsonError::From(text_, ex, charsRead, lastToken).kind;
        error_ = "not valid JSON: " + Position(text_, charsRead) + ": " + kind;
        return false;
    }

    const std::string& error() const { return error_; }

private:
    struct Frame {
        json* node;
        std::string key;   ///< The key being read when `node` is an object.
        std::string name;  ///< How `node` sits in its parent: ".key", "[3]" or "" for the root.
    };

    json* Place(json&& value, std::string* name) {
        if (stack_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        Frame& top = stack_.back();
        if (top.node->is_array()) {
            if (name) *name = "[" + std::to_string(top.node->size()) + "]";
            top.node->push_back(std::move(value));
            return &top.node->back();
        }
        if (name) *name = "." + ShownKey(top.key);
        json& slot = (*top.node)[top.key];
        slot = std::move(value);
        return &slot;
    }
    bool Add(json&& value) {
        Place(std::move(value), nullptr);
        return true;
    }
    bool Open(json&& container) {
        std::string name;
        json* node = Place(std::move(container), &name);
        stack_.push_back({node, {}, std::move(name)});
        return true;
    }
    bool Close() {
        stack_.pop_back();
        return true;
    }
    // Paths are put together only when one is reported: building one per container would
    // cost the square of the depth on a deeply nested document.
    std::string PathWith(const std::string& key) const {
        std::string path;
        for (const Frame& f : stack_) path += f.name;
        path += "." + ShownKey(key);
        return path.front() == '.' ? path.substr(1) : path;
    }

    std::string_view text_;
    json& root_;
    const JsonReader::Options& options_;
    std::vector<Frame> stack_;
    std::string error_;
};

}  // namespace

Result<json> JsonReader::Parse(std::string_view text, const Options& options) {
    json document;
    Builder builder(text, document, options);
    const bool ok = json::sax_parse(text.begin(), text.end(), &builder);
    if (!builder.error().empty()) return Result<json>::Failure(builder.error());
    if (!ok) return Result<json>::Failure("not valid JSON");
    return document;
}

}  // namespace Engine
