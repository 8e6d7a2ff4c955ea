/*
 * Converts single JSON values to C++ types. Each read goes through Check, which tests the JSON
 * type and refuses once any failure is kept; range and format tests follow, and a failing read
 * returns zero, an empty text or an empty list. Vec3 and Elements build child values with an
 * indexed path, so an error names the exact entry.
 */
#include "level/hotel/LevelValue.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

namespace Halcyra::Level {

using nlohmann::json;

LevelValue::LevelValue(const json* value, std::string path, LevelErrors& errors)
    : json_(value), path_(std::move(path)), errors_(errors) {}

float LevelValue::Number() const {
    if (!Check(json_->is_number(), "expected a number")) return 0.0f;
    const double d = json_->get<double>();
    // A number such as 1e39 fits a double but becomes infinity as a float, so finiteness is tested
    // after the narrowing.
    const float f = static_cast<float>(d);
    if (!std::isfinite(f)) {
        errors_.Fail(path_, "must be a finite number");
        return 0.0f;
    }
    return f;
}

int LevelValue::Integer() const {
    // Goes by how the number is written: 3 passes, 3.0 is a floating-point value and fails.
    if (!Check(json_->is_number_integer(), "expected an integer")) return 0;
    // The parser keeps non-negative integers as unsigned. They are compared unsigned, since a
    // value above the int64 range would turn negative if read as signed and could slip past the
    // upper limit.
    if (json_->is_number_unsigned()) {
        const auto u = json_->get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
            errors_.Fail(path_, "out of range");
            return 0;
        }
        return static_cast<int>(u);
    }
    const auto i = json_->get<std::int64_t>();
    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) {
        errors_.Fail(path_, "out of range");
        return 0;
    }
    return static_cast<int>(i);
}

bool LevelValue::Boolean() const {
    return Check(json_->is_boolean(), "expected true or false") ? json_->get<bool>() : false;
}

std::string LevelValue::String() const {
    return Check(json_->is_string(), "expected a string") ? json_->get<std::string>() : "";
}

Engine::Vector3 LevelValue::Vec3() const {
    if (!Check(json_->is_array() && json_->size() == 3, "expected 3 numbers [x, y, z]")) return {};
    std::array<float, 3> c{};
    for (std::size_t i = 0; i < 3; ++i)
        c[i] = LevelValue(&(*json_)[i], IndexPath(path_, i), errors_).Number();
    return {c[0], c[1], c[2]};
}

// "#RRGGBB" in sRGB-looking hex is what designers copy from a colour picker.
Engine::Color LevelValue::Colour() const {
    const std::string s = String();
    if (errors_.failed()) return {};
    auto hex = [](char ch) -> int {
        if (ch >= '0' && ch <= '9') return ch - '0';
        if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
        if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
        return -1;
    };
    bool ok = s.size() == 7 && s[0] == '#';
    std::array<float, 3> c{};
    // The length test comes first, so indices 1 to 6 exist. "#FF8000" gives 255, 128 and 0, hence
    // 1, about 0.502 and 0. A bad digit ends the loop, and the channel computed from it is
    // discarded below.
    for (std::size_t i = 0; ok && i < 3; ++i) {
        const int hi = hex(s[1 + 2 * i]), lo = hex(s[2 + 2 * i]);
        ok = hi >= 0 && lo >= 0;
        c[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    if (!ok) {
        errors_.Fail(path_, "expected a colour \"#RRGGBB\", got \"" + s + "\"");
        return {};
    }
    return {c[0], c[1], c[2], 1.0f};
}

std::vector<LevelValue> LevelValue::Elements() const {
    std::vector<LevelValue> out;
    if (!Check(json_->is_array(), "expected an array")) return out;
    for (std::size_t i = 0; i < json_->size(); ++i)
        out.emplace_back(&(*json_)[i], IndexPath(path_, i), errors_);
    return out;
}

// The caller evaluates `ok` before this runs, so json_ must be non-null even when a failure is
// already kept.
bool LevelValue::Check(bool ok, const char* reason) const {
    if (errors_.failed()) return false;
    if (!ok) errors_.Fail(path_, reason);
    return ok;
}

}  // namespace Halcyra::Level
