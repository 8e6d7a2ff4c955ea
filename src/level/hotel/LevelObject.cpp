/*
 * Looks up the fields of one JSON object and remembers each name asked for, so that Finish can
 * find the names nobody asked for. Values handed out point into the parsed document and share its
 * error sink, so both must outlive them.
 */
#include "level/hotel/LevelObject.h"

namespace Halcyra::Level {

using nlohmann::json;

namespace {
// What a missing required field reads as, after its failure is kept.
const json kNull = nullptr;
}  // namespace

// On a failure json_ stays null, which turns the later lookups and Finish into no-ops.
LevelObject::LevelObject(const LevelValue& value) : errors_(value.errors()), path_(value.path()) {
    if (errors_.failed()) return;
    if (!value.raw().is_object()) {
        errors_.Fail(path_, "expected an object");
        return;
    }
    json_ = &value.raw();
}

LevelValue LevelObject::Field(const std::string& key) {
    const json* f = Find(key);
    if (!f && !errors_.failed() && json_) errors_.Fail(JoinPath(path_, key), "missing");
    // Points at a JSON null and not at nullptr, because LevelValue dereferences its pointer even
    // after a failure.
    return LevelValue(f ? f : &kNull, JoinPath(path_, key), errors_);
}

std::optional<LevelValue> LevelObject::Optional(const std::string& key) {
    const json* f = Find(key);
    if (!f) return std::nullopt;
    return LevelValue(f, JoinPath(path_, key), errors_);
}

void LevelObject::Finish() {
    if (errors_.failed() || !json_) return;
    for (const auto& [key, value] : json_->items())
        if (!seen_.count(key)) {
            errors_.Fail(JoinPath(path_, key), "unknown field");
            return;
        }
}

const json* LevelObject::Find(const std::string& key) {
    if (!json_ || errors_.failed()) return nullptr;
    // Marked before the lookup, so asking for an absent optional field is harmless.
    seen_.insert(key);
    auto it = json_->find(key);
    return it == json_->end() ? nullptr : &*it;
}

}  // namespace Halcyra::Level
