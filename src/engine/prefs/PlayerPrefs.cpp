#include "engine/prefs/PlayerPrefs.h"

#include <map>
#include <variant>

namespace Engine {
namespace {
using Value = std::variant<int, float, std::string>;
std::map<std::string, Value>& Store() {
    static std::map<std::string, Value> s;
    return s;
}
template <class T>
T Read(const std::string& key, const T& def) {
    auto it = Store().find(key);
    if (it == Store().end()) return def;
    if (auto* v = std::get_if<T>(&it->second)) return *v;
    return def;
}
}  // namespace

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) { return Read<int>(key, defaultValue); }
void PlayerPrefs::SetInt(const std::string& key, int value) { Store()[key] = value; }
float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) { return Read<float>(key, defaultValue); }
void PlayerPrefs::SetFloat(const std::string& key, float value) { Store()[key] = value; }
std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return Read<std::string>(key, defaultValue);
}
void PlayerPrefs::SetString(const std::string& key, const std::string& value) { Store()[key] = value; }
bool PlayerPrefs::HasKey(const std::string& key) { return Store().count(key) > 0; }
void PlayerPrefs::DeleteKey(const std::string& key) { Store().erase(key); }
void PlayerPrefs::DeleteAll() { Store().clear(); }
void PlayerPrefs::Save() {}
void PlayerPrefs::Flush() {}

}  // namespace Engine
