#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "level/hotel/LevelErrors.h"

namespace Halcyra::Level {

/// Typed reads of one JSON value of a level file, failing with the reasons a level designer
/// reads ("expected a number"). After any failure every read returns its default.
class LevelValue {
public:
    LevelValue(const nlohmann::json* value, std::string path, LevelErrors& errors);

    const std::string& path() const { return path_; }
    bool present() const { return json_ != nullptr; }

    float Number() const;  ///< A finite number that fits a float.
    int Integer() const;   ///< An integer that fits an int.
    bool Boolean() const;
    std::string String() const;
    Engine::Vector3 Vec3() const;  ///< `[x, y, z]`.
    Engine::Color Colour() const;  ///< `"#RRGGBB"`, opaque.
    /// Elements of an array value, or none (after a failure) when it is not an array.
    std::vector<LevelValue> Elements() const;

    const nlohmann::json& raw() const { return *json_; }
    LevelErrors& errors() const { return errors_; }

private:
    bool Check(bool ok, const char* reason) const;

    const nlohmann::json* json_;
    std::string path_;
    LevelErrors& errors_;
};

}  // namespace Halcyra::Level
