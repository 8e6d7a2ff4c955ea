#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/Result.h"

namespace Engine {

/// How a typed look-up of one key went.
enum class RemoteConfigLookupStatus {
    Missing,       ///< The document has no such key.
    Found,         ///< The value converted; `value` holds it.
    Unconvertible  ///< The key is there but its value does not convert; `problem` says why.
};

/// Outcome of a typed look-up: the value, or why there is none.
template <class T>
struct RemoteConfigLookup {
    RemoteConfigLookupStatus status = RemoteConfigLookupStatus::Missing;
    T value{};            ///< Meaningful only when `status` is Found.
    std::string problem;  ///< Readable reason when `status` is Unconvertible, else empty.

    bool found() const { return status == RemoteConfigLookupStatus::Found; }
};

/// A remote configuration: a flat JSON object whose values are texts, numbers or truth
/// values. Parsing is all-or-nothing, so a document either holds every key of its text
/// or does not exist; the typed look-ups then convert one value at a time.
///
/// Conversion rules (the same grammar as `RemoteConfigNumberText`):
///  - text: a text as it is; a whole number in decimal; a fractional number in the
///    shortest form that reads back to the same double ("0.95"); truth values as "true"
///    or "false". Every value converts.
///  - int: a whole JSON number within the signed 32-bit range (120 and 120.0 both do);
///    a text that holds such a number ("120", " -5 "). Fractions, out-of-range numbers,
///    other texts and truth values do not convert.
///  - float: any JSON number within single-precision range, rounded to nearest; a text
///    that holds a number ("0.95", "1e-2"; "0,95" does not). Truth values do not convert.
///  - bool: a JSON truth value; the numbers 0 and 1; the texts "true", "false", "1", "0"
///    (case and surrounding white space ignored). Everything else does not convert.
class RemoteConfigDocument {
public:
    using Value = std::variant<std::string, std::int64_t, double, bool>;

    /// Default limit on the size of a document's text.
    static constexpr std::size_t kDefaultMaxBytes = std::size_t{1} << 20;

    RemoteConfigDocument() = default;

    /// Parses `text`. Fails (with a readable reason) for a text over `maxBytes`, invalid
    /// JSON, a top level that is not an object, and a value that is an array, an object
    /// or null. A key given more than once keeps its last value and is listed in
    /// `DuplicateKeys`. A JSON fault is reported by place and kind, never by its text.
    static Result<RemoteConfigDocument> Parse(std::string_view text, std::size_t maxBytes = kDefaultMaxBytes);

    bool HasKey(std::string_view key) const;
    /// The stored value, or nullptr when the key is missing.
    const Value* Find(std::string_view key) const;
    std::size_t Size() const { return values_.size(); }
    bool Empty() const { return values_.empty(); }
    /// Every key, in byte order.
    std::vector<std::string> Keys() const;
    /// Keys given more than once in the text, each once, in the order of their second
    /// appearance.
    const std::vector<std::string>& DuplicateKeys() const { return duplicateKeys_; }

    RemoteConfigLookup<std::string> LookupText(std::string_view key) const;
    RemoteConfigLookup<int> LookupInt(std::string_view key) const;
    RemoteConfigLookup<float> LookupFloat(std::string_view key) const;
    RemoteConfigLookup<bool> LookupBool(std::string_view key) const;

    /// The value as the document's text would show it, for reports ("\"100,150\"", 5, true).
    static std::string Describe(const Value& value);

private:
    friend class RemoteConfigDocumentBuilder;
    std::map<std::string, Value, std::less<>> values_;
    std::vector<std::string> duplicateKeys_;
};

}  // namespace Engine
