/*
 * Parses a flat JSON object into a key-to-value map and answers typed lookups on it. Parse checks
 * the size, then lets the JSON parser drive RemoteConfigDocumentBuilder, which stores each scalar
 * or stops the parse with a reason. The Lookup methods share one pattern: find the key, return a
 * default lookup if it is absent, convert the value if that fits the wanted type, and otherwise
 * return Unconvertible with a readable reason. Conversion happens at lookup, so the same value can
 * be read as several types.
 */
#include "engine/sdk/RemoteConfigDocument.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/JsonError.h"
#include "engine/sdk/RemoteConfigNumberText.h"

namespace Engine {
namespace {

using Json = nlohmann::json;

constexpr std::size_t kMaxShownChars = 80;

// The count runs over input characters, not output, so an escaped one still counts once: 81 plain
// characters give the first 80 followed by "...". A line feed, byte 0x0a, splits into the digits 0
// and 10 and comes out as \x0a.
std::string Quote(std::string_view text) {
    // Reasons end up in log lines and reports; the text comes from outside, so control
    // bytes are escaped and very long values cut.
    std::string out = "\"";
    std::size_t shown = 0;
    for (char c : text) {
        if (shown == kMaxShownChars) {
            out += "...";
            break;
        }
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte == 0x7f) {
            static constexpr char kHex[] = "0123456789abcdef";
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xf];
        } else {
            out += c;
        }
        ++shown;
    }
    out += '"';
    return out;
}

// Without a precision, std::to_chars writes the shortest text that reads back as the same double,
// whatever the locale: 0.1 gives "0.1" and 120.0 gives "120". It adds no terminator, so the
// string's end comes from result.ptr.
std::string NumberText(double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// Whatever is not a text, integer or double is taken as a bool; std::get throws for another type,
// so a kind added to Value needs its own branch above.
std::string TextOf(const RemoteConfigDocument::Value& value) {
    if (const auto* s = std::get_if<std::string>(&value)) return *s;
    if (const auto* i = std::get_if<std::int64_t>(&value)) return std::to_string(*i);
    if (const auto* d = std::get_if<double>(&value)) return NumberText(*d);
    return std::get<bool>(value) ? "true" : "false";
}

}  // namespace

// Builds the flat map straight from the parser's events: nested values are refused the
// moment they open, so a hostile document never gets built as a deep tree.
class RemoteConfigDocumentBuilder {
public:
    using string_t = Json::string_t;
    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using binary_t = Json::binary_t;

    // Keeps only a view of the text, which parse_error needs to describe the place, so the text
    // must outlive the builder.
    explicit RemoteConfigDocumentBuilder(std::string_view text) : text_(text) {}

    RemoteConfigDocument document;
    std::string error;

    // In this and the other event methods, returning false makes sax_parse stop at once and return
    // false, with the reason left in error.
    bool null() { return Refuse("is null"); }
    bool boolean(bool value) { return Store(value); }
    bool number_integer(number_integer_t value) { return Store(static_cast<std::int64_t>(value)); }
    // The parser reports non-negative integers here and negative ones through number_integer.
    // Values above the int64 maximum are kept as doubles rather than wrapped to negative:
    // 9223372036854775808 is stored as a double, while 9223372036854775807 stays an integer.
    bool number_unsigned(number_unsigned_t value) {
        if (value > static_cast<number_unsigned_t>(std::numeric_limits<std::int64_t>::max()))
            return Store(static_cast<double>(value));
        return Store(static_cast<std::int64_t>(value));
    }
    bool number_float(number_float_t value, const string_t& /*text*/) {
        return Store(static_cast<double>(value));
    }
    bool string(string_t& value) { return Store(std::move(value)); }
    bool binary(binary_t& /*value*/) { return Refuse("holds binary data"); }
    // Depth is 0 outside the document's object and 1 inside it. The first opening is the document
    // itself; an opening at depth 1 is a nested value and is refused.
    bool start_object(std::size_t /*elements*/) {
        if (depth_ == 0) {
            depth_ = 1;
            return true;
        }
        return Refuse(
            "holds an object; the document must be a flat object of texts, numbers and truth values");
    }
    // Remembered until the value's event arrives, because the parser reports key and value
    // separately. Refuse also uses it to name the offending key.
    bool key(string_t& key) {
        key_ = std::move(key);
        return true;
    }
    bool end_object() {
        depth_ = 0;
        return true;
    }
    bool start_array(std::size_t /*elements*/) {
        return Refuse(
            "holds an array; the document must be a flat object of texts, numbers and truth values");
    }
    bool end_array() { return true; }
    // The place and kind only: the offending token is outside text and stays out of logs.
    bool parse_error(std::size_t position, const std::string& lastToken,
                     const nlohmann::detail::exception& ex) {
        // A reason that is already recorded wins over the parser's own.
        if (error.empty())
            error = "invalid JSON: " + JsonError::From(text_, ex, position, lastToken).Describe();
        return false;
    }

private:
    template <class T>
    bool Store(T value) {
        // Catches a document that is a bare scalar, such as 5, which arrives with no object open
        // and so has no key.
        if (depth_ == 0) {
            error = "the top level is not an object";
            return false;
        }
        // The last value of a repeated key wins, and the key is listed once in duplicateKeys_
        // however often it repeats: a set to 1, 2 and 3 leaves a = 3 and a single "a" in the list.
        // The key is copied, not moved, because the lines below still read it.
        const auto [entry, added] =
            document.values_.insert_or_assign(key_, RemoteConfigDocument::Value(std::move(value)));
        if (!added && std::find(document.duplicateKeys_.begin(), document.duplicateKeys_.end(), key_) ==
                          document.duplicateKeys_.end())
            document.duplicateKeys_.push_back(key_);
        return true;
    }
    bool Refuse(const std::string& what) {
        // At depth 0 there is no key to name, so the reason speaks of the top level and drops the
        // detail passed in.
        error = depth_ == 0 ? "the top level is not an object" : "key " + Quote(key_) + " " + what;
        return false;
    }

    std::string_view text_;
    int depth_ = 0;
    std::string key_;
};

// The size is checked before any parsing, so an oversized text costs no more than this comparison;
// a text of exactly maxBytes is accepted.
Result<RemoteConfigDocument> RemoteConfigDocument::Parse(std::string_view text, std::size_t maxBytes) {
    if (text.size() > maxBytes) {
        return Result<RemoteConfigDocument>::Failure("document of " + std::to_string(text.size()) +
                                                     " bytes is over the limit of " +
                                                     std::to_string(maxBytes));
    }
    RemoteConfigDocumentBuilder builder(text);
    const bool ok = Json::sax_parse(text.begin(), text.end(), &builder);
    if (!ok) {
        return Result<RemoteConfigDocument>::Failure(builder.error.empty() ? "invalid JSON" : builder.error);
    }
    // The explicit move is needed because the document is a member of the builder, and returning a
    // member would otherwise copy it.
    return std::move(builder.document);
}

bool RemoteConfigDocument::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

// The pointer leads into this document's own storage, so it must not be used after the document is
// gone.
const RemoteConfigDocument::Value* RemoteConfigDocument::Find(std::string_view key) const {
    const auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

std::vector<std::string> RemoteConfigDocument::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    for (const auto& entry : values_) keys.push_back(entry.first);
    return keys;
}

// Quotes set a text apart from a number in messages: the text 5 shows as "5" and the number as 5.
// Only texts need escaping, since the other kinds are rendered here from plain values.
std::string RemoteConfigDocument::Describe(const Value& value) {
    if (const auto* s = std::get_if<std::string>(&value)) return Quote(*s);
    return TextOf(value);
}

namespace {

template <class T>
RemoteConfigLookup<T> Found(T value) {
    return {RemoteConfigLookupStatus::Found, std::move(value), {}};
}

// The value is a default T, so callers must look at the status before using it. For the text abc
// and LookupBool the reason reads: "abc" is not a truth value.
template <class T>
RemoteConfigLookup<T> Unconvertible(const RemoteConfigDocument::Value& value, std::string_view expected) {
    return {RemoteConfigLookupStatus::Unconvertible, T{},
            RemoteConfigDocument::Describe(value) + " is not " + std::string(expected)};
}

}  // namespace

// Has no Unconvertible result, because TextOf can render each kind: true gives "true" and 7 gives
// "7".
RemoteConfigLookup<std::string> RemoteConfigDocument::LookupText(std::string_view key) const {
    const Value* value = Find(key);
    if (!value) return {};
    return Found(TextOf(*value));
}

// Both numeric branches check the range before casting, since converting an out-of-range double to
// int is undefined. 3000000000 is too large and 2.5 fails the truncation test, so both fall
// through to the shared failure at the end, as do truth values and texts that ParseInt rejects.
RemoteConfigLookup<int> RemoteConfigDocument::LookupInt(std::string_view key) const {
    static constexpr std::string_view kExpected = "a whole number in the 32-bit range";
    const Value* value = Find(key);
    if (!value) return {};
    if (const auto* i = std::get_if<std::int64_t>(value)) {
        if (*i >= std::numeric_limits<int>::min() && *i <= std::numeric_limits<int>::max())
            return Found(static_cast<int>(*i));
    } else if (const auto* d = std::get_if<double>(value)) {
        // 120.0 is a whole number even though JSON wrote it with a fraction.
        if (std::trunc(*d) == *d && *d >= std::numeric_limits<int>::min() &&
            *d <= std::numeric_limits<int>::max())
            return Found(static_cast<int>(*d));
    } else if (const auto* s = std::get_if<std::string>(value)) {
        if (const auto parsed = RemoteConfigNumberText::ParseInt(*s)) return Found(*parsed);
    }
    return Unconvertible<int>(*value, kExpected);
}

RemoteConfigLookup<float> RemoteConfigDocument::LookupFloat(std::string_view key) const {
    static constexpr std::string_view kExpected = "a number in single-precision range";
    const Value* value = Find(key);
    if (!value) return {};
    // Every int64 lies within float's range, so no check is needed, but large ones are rounded:
    // 16777217 becomes 16777216.
    if (const auto* i = std::get_if<std::int64_t>(value)) return Found(static_cast<float>(*i));
    if (const auto* d = std::get_if<double>(value)) {
        // The limit is compared in double precision before narrowing, so 1e39 is reported as
        // unconvertible instead of being cast out of range.
        if (std::isfinite(*d) && std::fabs(*d) <= static_cast<double>(std::numeric_limits<float>::max()))
            return Found(static_cast<float>(*d));
    } else if (const auto* s = std::get_if<std::string>(value)) {
        if (const auto parsed = RemoteConfigNumberText::ParseFloat(*s)) return Found(*parsed);
    }
    return Unconvertible<float>(*value, kExpected);
}

// Accepts a bool, the numbers 0 and 1, and the texts true, false, 1 and 0 in any letter case.
// Others, such as 2, 0.5 or "yes", are refused rather than treated as true.
RemoteConfigLookup<bool> RemoteConfigDocument::LookupBool(std::string_view key) const {
    static constexpr std::string_view kExpected = "a truth value";
    const Value* value = Find(key);
    if (!value) return {};
    if (const auto* b = std::get_if<bool>(value)) return Found(*b);
    if (const auto* i = std::get_if<std::int64_t>(value)) {
        if (*i == 0 || *i == 1) return Found(*i == 1);
    } else if (const auto* d = std::get_if<double>(value)) {
        if (*d == 0.0 || *d == 1.0) return Found(*d == 1.0);
    } else if (const auto* s = std::get_if<std::string>(value)) {
        std::string lower(RemoteConfigNumberText::Trim(*s));
        // Lowers A to Z by arithmetic, so the result does not depend on the locale, and other
        // bytes pass unchanged: "TRUE" becomes "true".
        for (char& c : lower) c = static_cast<char>((c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c);
        if (lower == "true" || lower == "1") return Found(true);
        if (lower == "false" || lower == "0") return Found(false);
    }
    return Unconvertible<bool>(*value, kExpected);
}

}  // namespace Engine
