/*
 * Fetches one URL per call and returns either the status and body or a text saying why there is
 * none. Get and Post both run through Perform, which sets up a fresh libcurl handle and blocks
 * until the transfer ends. Meanwhile libcurl calls OnBody and OnProgress with a Transfer on
 * Perform's stack, which carries the size limit and cancel flag in and the body and overflow mark
 * out. Apart from libcurl's one-time global set-up, no state is kept between calls.
 */
#include "engine/sdk/HttpClient.h"

#include <curl/curl.h>

#include <cctype>
#include <memory>
#include <mutex>

namespace Engine {
namespace {

struct Transfer {
    std::string body;
    std::size_t maxBytes = 0;
    bool tooLarge = false;
    const std::atomic<bool>* cancel = nullptr;
};

// A chunk that would pass the limit is refused whole: with maxBytes 1000 and 900 bytes held, 100
// more are kept, but 101 set tooLarge and end the transfer.
std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    if (transfer->body.size() + bytes > transfer->maxBytes) {
        transfer->tooLarge = true;
        return 0;  // makes libcurl stop with CURLE_WRITE_ERROR
    }
    transfer->body.append(data, bytes);
    return bytes;
}

// A non-zero return makes libcurl give up with CURLE_ABORTED_BY_CALLBACK, which Perform reports as
// cancelled. The flag belongs to the caller and must outlive the request; null means the request
// cannot be cancelled.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto* transfer = static_cast<const Transfer*>(user);
    return (transfer->cancel && transfer->cancel->load()) ? 1 : 0;
}

// Only `text` is lowered, so `prefix` must be given in lower case. The cast to unsigned char is
// needed because tolower is undefined for negative values other than EOF.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

// curl_global_init is not thread-safe in every libcurl build, so it runs once, before
// the first handle, from whichever thread gets here first.
void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

bool HttpClient::IsHttpAddress(std::string_view url) {
    return StartsWithNoCase(url, "http://") || StartsWithNoCase(url, "https://");
}

std::string HttpClient::RedactForLog(std::string_view url) {
    std::string_view rest = url;
    std::string out;
    const std::size_t scheme = rest.find("://");
    if (scheme != std::string_view::npos) {
        out = std::string(rest.substr(0, scheme + 3));
        rest.remove_prefix(scheme + 3);
        // The search for @ stops at the end of the authority, so one in a path such as /@name does
        // not cut off the host. The last @ counts, so an unescaped one inside a password is
        // dropped too.
        const std::size_t authorityEnd = rest.find_first_of("/?#");
        const std::size_t at = rest.substr(0, authorityEnd).rfind('@');
        if (at != std::string_view::npos) rest.remove_prefix(at + 1);
    }
    const std::size_t cut = rest.find_first_of("?#");
    out += rest.substr(0, cut);
    if (cut != std::string_view::npos) out += "?...";
    return out;
}

Result<HttpResponse> HttpClient::Get(const std::string& url, const HttpRequestSettings& settings,
                                     const std::atomic<bool>* cancel) {
    return Perform(url, nullptr, {}, settings, cancel);
}

Result<HttpResponse> HttpClient::Post(const std::string& url, std::string_view body,
                                      std::string_view contentType, const HttpRequestSettings& settings,
                                      const std::atomic<bool>* cancel) {
    return Perform(url, &body, contentType, settings, cancel);
}

Result<HttpResponse> HttpClient::Perform(const std::string& url, const std::string_view* postBody,
                                         std::string_view contentType, const HttpRequestSettings& settings,
                                         const std::atomic<bool>* cancel) {
    using R = Result<HttpResponse>;
    if (!IsHttpAddress(url)) return R::Failure("not an http:// or https:// address");
    InitCurlOnce();
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl) return R::Failure("libcurl could not create a handle");

    Transfer transfer;
    transfer.maxBytes = settings.maxBodyBytes;
    transfer.cancel = cancel;
    char errorText[CURL_ERROR_SIZE] = {};
    // Clamped so that any setting converts to a valid libcurl value: at least 1 ms, at most a day.
    const double wantedMs = settings.timeoutSeconds * 1000.0;
    // The negated test also sends NaN to 1 ms, where a plain `wantedMs < 1.0` would let it reach
    // the cast. The default of 5.0 s gives 5000.
    const long timeoutMs = !(wantedMs >= 1.0)      ? 1L
                           : wantedMs > 86400000.0 ? 86400000L
                                                   : static_cast<long>(wantedMs);
    CURL* h = curl.get();
    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, settings.maxRedirects > 0 ? 1L : 0L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, static_cast<long>(settings.maxRedirects));
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);  // signals do not mix with worker threads
    // Lets libcurl refuse an announced length before reading the body; OnBody enforces the limit
    // on answers that announce none.
    curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(settings.maxBodyBytes));
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &transfer);
    // Progress callbacks are off by default in libcurl; without this line `cancel` would not be
    // looked at.
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &OnProgress);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(h, CURLOPT_USERAGENT, "Halcyra");
    // libcurl does not copy the header list, so it has to stay alive until curl_easy_perform
    // returns.
    const std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers(
        postBody ? curl_slist_append(nullptr, ("Content-Type: " + std::string(contentType)).c_str())
                 : nullptr,
        &curl_slist_free_all);
    if (postBody) {
        // A redirect must not turn the post into a get that drops the batch silently.
        curl_easy_setopt(h, CURLOPT_POST, 1L);
        // Only the pointer is stored, so the body must live until the transfer ends. A string_view
        // need not end in a zero byte, which is why the size is passed as well.
        curl_easy_setopt(h, CURLOPT_POSTFIELDS, postBody->data());
        curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(postBody->size()));
        curl_easy_setopt(h, CURLOPT_POSTREDIR, static_cast<long>(CURL_REDIR_POST_ALL));
        curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());
    }

    const CURLcode code = curl_easy_perform(h);
    // Checked before the general error branch, since an overflow found by OnBody arrives here as a
    // plain CURLE_WRITE_ERROR.
    if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        return R::Failure("answer is larger than " + std::to_string(settings.maxBodyBytes) + " bytes");
    }
    if (code == CURLE_ABORTED_BY_CALLBACK) return R::Failure("cancelled");
    if (code == CURLE_OPERATION_TIMEDOUT) {
        return R::Failure("no answer within " + std::to_string(timeoutMs) + " ms");
    }
    if (code != CURLE_OK) {
        // The buffer holds libcurl's more detailed text when there is one; otherwise the generic
        // text for the code is used.
        std::string reason = errorText[0] != '\0' ? errorText : curl_easy_strerror(code);
        return R::Failure(reason);
    }
    HttpResponse response;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &response.status);
    response.body = std::move(transfer.body);
    return response;
}

}  // namespace Engine
