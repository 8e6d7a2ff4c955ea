#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>

#include "engine/math/Vector3.h"
#include "level/hotel/LevelValue.h"

namespace Halcyra::Level {

/// The fields of one JSON object of a level file. Reading a field marks it as known; Finish
/// reports the first field that nobody read, so that a misspelt name is not silently ignored.
class LevelObject {
public:
    /// Fails with "expected an object" when `value` is not one.
    explicit LevelObject(const LevelValue& value);
    LevelObject(const LevelObject&) = delete;
    LevelObject& operator=(const LevelObject&) = delete;

    /// A required field; a missing one fails.
    LevelValue Field(const std::string& key);
    /// An optional field; nothing when it is absent.
    std::optional<LevelValue> Optional(const std::string& key);
    float Number(const std::string& key) { return Field(key).Number(); }
    float Number(const std::string& key, float fallback) {
        auto v = Optional(key);
        return v ? v->Number() : fallback;
    }
    Engine::Vector3 Vec3(const std::string& key) { return Field(key).Vec3(); }

    /// Reports the first unknown field. Call after every field was read.
    void Finish();

    const std::string& path() const { return path_; }
    LevelErrors& errors() { return errors_; }

private:
    const nlohmann::json* Find(const std::string& key);

    LevelErrors& errors_;
    std::string path_;
    const nlohmann::json* json_ = nullptr;
    std::set<std::string> seen_;
};

}  // namespace Halcyra::Level
