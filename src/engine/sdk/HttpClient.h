#pragma once

#include <atomic>
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/core/Result.h"

namespace Engine {

/// Limits of one request.
struct HttpRequestSettings {
    double timeoutSeconds = 5.0;                      ///< Whole request, connection included (s). [> 0]
    std::size_t maxBodyBytes = std::size_t{1} << 20;  ///< Larger answers fail. [> 0]
    int maxRedirects = 5;                             ///< Redirects followed (to http/https only). [>= 0]
};

/// The answer of a server. Any status counts as an answer; the caller judges it.
struct HttpResponse {
    long status = 0;   ///< HTTP status code, e.g. 200 or 404.
    std::string body;  ///< At most `maxBodyBytes` bytes.
};

/// Minimal blocking HTTP(S) client over libcurl, for use off the main thread. TLS peers
/// and host names are always verified; only http:// and https:// addresses are fetched.
class HttpClient {
public:
    /// GET `url`. Fails for an address of another scheme, a transport error, the time-out
    /// and a body over the limit; `cancel`, when given and set, aborts the transfer.
    static Result<HttpResponse> Get(const std::string& url, const HttpRequestSettings& settings,
                                    const std::atomic<bool>* cancel = nullptr);

    /// POST `body` to `url` with this content type; fails as Get does.
    static Result<HttpResponse> Post(const std::string& url, std::string_view body,
                                     std::string_view contentType, const HttpRequestSettings& settings,
                                     const std::atomic<bool>* cancel = nullptr);

    /// True when `url` starts with "http://" or "https://" (scheme case ignored).
    static bool IsHttpAddress(std::string_view url);

    /// `url` without user information, query and fragment, for log lines: addresses may
    /// carry access tokens that do not belong in a log.
    static std::string RedactForLog(std::string_view url);

private:
    static Result<HttpResponse> Perform(const std::string& url, const std::string_view* postBody,
                                        std::string_view contentType, const HttpRequestSettings& settings,
                                        const std::atomic<bool>* cancel);
};

}  // namespace Engine
