#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/Result.h"

namespace Engine {

/// Where the remote configuration comes from and how long it may take. One source at
/// most: an http(s) address, or else a local JSON file; with neither, only the cache can
/// supply a document.
struct RemoteConfigServiceSettings {
    std::string url;                 ///< http:// or https:// address; empty = none.
    std::filesystem::path filePath;  ///< Local JSON document, used when `url` is empty; empty = none.
    /// Folder of the cache of the last good fetched document; empty = no cache.
    std::filesystem::path dataFolder;
    std::string cacheFileName = "remote-config-cache.json";  ///< File name inside `dataFolder`.
    double timeoutSeconds = 5.0;                             ///< Whole fetch, connection included (s). [> 0]
    std::size_t maxDocumentBytes = std::size_t{1} << 20;     ///< Larger documents are refused (bytes). [> 0]

    /// Reads "remoteConfigUrl" (text, empty = none) and "remoteConfigTimeoutSeconds"
    /// (number > 0) from the built-in resource "GameSettings"; absent fields keep their
    /// defaults and other fields are ignored. Fails for a missing resource, invalid
    /// JSON, a top level that is not an object and fields of the wrong type or range.
    static Result<RemoteConfigServiceSettings> FromGameSettings();
    /// The same over a settings text; `sourceName` names it in failures.
    static Result<RemoteConfigServiceSettings> FromGameSettingsText(std::string_view json,
                                                                    std::string_view sourceName);

    /// Applies a `--remote-config SOURCE` argument: a text containing "://" is an address
    /// (and replaces `url`), anything else a file path (which clears `url`).
    void SetSource(std::string_view source);

    /// `url` as every log line, report and message shows it: without user information,
    /// query and fragment (HttpClient::RedactForLog). Never print `url` itself.
    std::string ShownUrl() const;

    /// Cache file path, or empty when there is no data folder.
    std::filesystem::path CacheFile() const;
};

}  // namespace Engine
