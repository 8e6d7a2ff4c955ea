#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/core/Result.h"

namespace Engine {

/// Parses JSON documents that come from files and the network. A syntax error is reported by
/// its place and kind only — "not valid JSON: line 3, column 19 (byte 40): syntax error
/// while parsing value - unexpected ','" — and never quotes the document, which may hold
/// secrets or terminal control characters. Duplicate keys, which the plain parser takes
/// silently (last wins), are refused or reported by their path ("storeys[3].stair.steps").
class JsonReader {
public:
    JsonReader() = delete;

    enum class DuplicateKeys {
        Refuse,    ///< The parse fails with "PATH: duplicate key".
        KeepLast,  ///< The last value stays, as the plain parser does; `onDuplicate` is told.
    };
    struct Options {
        DuplicateKeys duplicateKeys = DuplicateKeys::Refuse;
        /// Called with the path of each duplicate key under KeepLast (control characters in
        /// keys shown as '?', keys cut after 64 bytes).
        std::function<void(const std::string& path)> onDuplicate;
    };

    static Result<nlohmann::json> Parse(std::string_view text, const Options& options);
    static Result<nlohmann::json> Parse(std::string_view text) { return Parse(text, Options{}); }
};

}  // namespace Engine
