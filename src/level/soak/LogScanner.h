#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Halcyra::Level::Soak {

/// Follows a game's log file across runs (and its rotation to "<file>.1") and picks out the
/// error lines no run should write.
class LogScanner {
public:
    /// Error lines that are part of what is tested, e.g. a second copy refused on a locked folder.
    explicit LogScanner(std::filesystem::path logFile, std::vector<std::string> expectedErrors = {});

    struct Scan {
        std::vector<std::string> unexpected;  ///< Whole lines.
        int errors = 0;                       ///< Error lines, expected ones included. [>= 0]
        int lines = 0;                        ///< Lines read. [>= 0]
    };
    /// The lines written since the last scan. A file that rotated once in between is read on from
    /// its ".1"; a line still without its end waits for the next scan.
    Scan ScanNew();

private:
    std::string ReadFrom(const std::filesystem::path& file, std::uintmax_t offset) const;

    std::filesystem::path file_;
    std::vector<std::string> expected_;
    std::uintmax_t offset_ = 0;
    std::string partial_;
};

}  // namespace Halcyra::Level::Soak
