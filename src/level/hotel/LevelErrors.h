#pragma once

#include <cstddef>
#include <string>

namespace Halcyra::Level {

/// The first failure of a level-file read, as `path: reason`. Later failures are dropped and
/// later reads become no-ops that return defaults, so that the readers stay straight-line and
/// the reported field is the first one in reading order.
class LevelErrors {
public:
    bool failed() const { return !message_.empty(); }
    const std::string& message() const { return message_; }
    /// Keeps `path: reason` unless a failure is kept already; an empty path is the document.
    void Fail(const std::string& path, const std::string& reason) {
        if (!failed()) message_ = (path.empty() ? std::string("document") : path) + ": " + reason;
    }

private:
    std::string message_;
};

/// `path.key`, or `key` at the document's top.
inline std::string JoinPath(const std::string& path, const std::string& key) {
    return path.empty() ? key : path + "." + key;
}
/// `path[i]`.
inline std::string IndexPath(const std::string& path, std::size_t i) {
    return path + "[" + std::to_string(i) + "]";
}

}  // namespace Halcyra::Level
