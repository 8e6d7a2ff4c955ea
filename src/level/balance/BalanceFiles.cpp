/*
 * Reads, replaces and fingerprints the files of a balancing report, and turns file system errors
 * into failures that name the path. The functions hold no state between calls.
 */
#include "level/balance/BalanceFiles.h"

#include <cstdint>
#include <cstdio>
#include <fstream>

#include "engine/core/ReplaceFile.h"

namespace Halcyra::Level::Balance {

Engine::Result<std::string> BalanceFiles::Read(const std::filesystem::path& path) {
    using R = Engine::Result<std::string>;
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (error || !std::filesystem::exists(status)) return R::Failure(path.string() + ": no such file");
    if (!std::filesystem::is_regular_file(status)) return R::Failure(path.string() + ": not a regular file");
    const auto size = std::filesystem::file_size(path, error);
    if (error) return R::Failure(path.string() + ": " + error.message());
    // The size is checked before the buffer is allocated; a file of exactly 67108864 bytes still
    // passes.
    if (size > kMaxReadBytes)
        return R::Failure(path.string() + ": " + std::to_string(size) + " bytes, over the limit of " +
                          std::to_string(kMaxReadBytes));
    // Binary mode turns off newline translation, so the number of bytes read can equal the size
    // measured above.
    std::ifstream in(path, std::ios::binary);
    if (!in) return R::Failure(path.string() + ": cannot be read");
    std::string text(static_cast<std::size_t>(size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (in.gcount() != static_cast<std::streamsize>(text.size()))
        return R::Failure(path.string() + ": read error");
    return text;
}

Engine::Status BalanceFiles::Write(const std::filesystem::path& path, std::string_view bytes) {
    return Engine::ReplaceFile::Write(path, bytes);
}

Engine::Status BalanceFiles::PrepareFolder(const std::filesystem::path& path) {
    std::error_code error;
    // The error of this call is left unread, since an absent folder is a normal case;
    // create_directories resets it and reports what stands in the way.
    const auto status = std::filesystem::status(path, error);
    if (std::filesystem::exists(status) && !std::filesystem::is_directory(status))
        return Engine::Fail(path.string() + ": exists and is not a folder");
    std::filesystem::create_directories(path, error);
    if (error) return Engine::Fail(path.string() + ": " + error.message());
    return Engine::Ok();
}

std::string BalanceFiles::Fingerprint(std::string_view bytes) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : bytes) {
        // Without the cast, a signed char would sign-extend bytes from 0x80 up, and the hash would
        // differ between platforms.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    // Sixteen digits and the terminator; leading zeros are kept, so the width is constant.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

}  // namespace Halcyra::Level::Balance
