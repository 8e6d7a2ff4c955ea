/*
 * Fills the settings from a JSON text or a source argument and derives from them what the service
 * needs: a printable address and the cache path. A failed read returns no settings at all, so a
 * half-read text does not take effect.
 */
#include "engine/sdk/RemoteConfigServiceSettings.h"

#include <nlohmann/json.hpp>

#include "engine/resources/Resources.h"
#include "engine/sdk/HttpClient.h"

namespace Engine {

Result<RemoteConfigServiceSettings> RemoteConfigServiceSettings::FromGameSettings() {
    Result<std::string> text = Resources::LoadText("GameSettings");
    if (!text) return Result<RemoteConfigServiceSettings>::Failure(text.error());
    return FromGameSettingsText(text.value(), "GameSettings");
}

Result<RemoteConfigServiceSettings> RemoteConfigServiceSettings::FromGameSettingsText(
    std::string_view json, std::string_view sourceName) {
    using R = Result<RemoteConfigServiceSettings>;
    const std::string name(sourceName);
    // With exceptions off, a syntax error comes back as a discarded value, which has to be tested
    // before the look-ups.
    const nlohmann::json root = nlohmann::json::parse(json, nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded()) return R::Failure(name + " is not valid JSON");
    if (!root.is_object()) return R::Failure(name + " is not a JSON object");

    RemoteConfigServiceSettings settings;
    if (const auto it = root.find("remoteConfigUrl"); it != root.end()) {
        if (!it->is_string()) return R::Failure(name + ": \"remoteConfigUrl\" must be a text");
        settings.url = it->get<std::string>();
    }
    if (const auto it = root.find("remoteConfigTimeoutSeconds"); it != root.end()) {
        // Whole numbers pass too and are widened, so 5 becomes 5.0; 0 and negatives are refused.
        if (!it->is_number() || !(it->get<double>() > 0.0)) {
            return R::Failure(name + ": \"remoteConfigTimeoutSeconds\" must be a number above 0");
        }
        settings.timeoutSeconds = it->get<double>();
    }
    return settings;
}

void RemoteConfigServiceSettings::SetSource(std::string_view source) {
    // The other field is cleared each time because the fetch prefers `url`: a leftover address
    // would hide the new file path.
    if (source.find("://") != std::string_view::npos) {
        url = std::string(source);
        filePath.clear();
    } else {
        url.clear();
        filePath = std::filesystem::path(std::string(source));
    }
}

std::string RemoteConfigServiceSettings::ShownUrl() const {
    return HttpClient::RedactForLog(url);
}

std::filesystem::path RemoteConfigServiceSettings::CacheFile() const {
    // Joining an empty folder with the name would give a relative path, and the cache would land
    // in the working directory.
    if (dataFolder.empty()) return {};
    return dataFolder / cacheFileName;
}

}  // namespace Engine
