#pragma once

#include <concepts>
#include <cstddef>
#include <string_view>

namespace Engine {

/// The object a log line is about: anything with a `name()` (scene objects), read during the
/// call. Kept as a name so that the log knows nothing of the scene.
class LogContext {
public:
    LogContext() = default;
    LogContext(std::nullptr_t) {}  // NOLINT: a null context is no context
    template <class T>
    requires requires(const T& t) {
        { t.name() } -> std::convertible_to<std::string_view>;
    }
    LogContext(const T* object)  // NOLINT: implicit, so callers pass `this`
        : name_(object ? std::string_view(object->name()) : std::string_view()) {}

    std::string_view name() const { return name_; }

private:
    std::string_view name_;
};

}  // namespace Engine
