#pragma once

#include <cassert>
#include <string>
#include <utility>
#include <variant>

namespace Engine {

/// Outcome of a runtime operation that can fail for reasons outside the program
/// (files, SQLite, the network): either a value or a readable error text.
template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : data_(std::move(value)) {}  // NOLINT: implicit success
    static Result Failure(std::string error) { return Result(ErrorTag{std::move(error)}); }

    bool ok() const { return data_.index() == 0; }
    explicit operator bool() const { return ok(); }
    T& value() {
        assert(ok());
        return std::get<0>(data_);
    }
    const T& value() const {
        assert(ok());
        return std::get<0>(data_);
    }
    const std::string& error() const {
        assert(!ok());
        return std::get<1>(data_).text;
    }

private:
    struct ErrorTag {
        std::string text;
    };
    explicit Result(ErrorTag e) : data_(std::move(e)) {}
    std::variant<T, ErrorTag> data_;
};

/// A result without a value.
struct Done {};
using Status = Result<Done>;
inline Status Ok() {
    return Status(Done{});
}
inline Status Fail(std::string error) {
    return Status::Failure(std::move(error));
}

}  // namespace Engine
