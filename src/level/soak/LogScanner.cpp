/*
 * Reads the part of a log file added since the last scan, cuts it into lines and sorts out the
 * error lines. The offset and the unfinished last line carry over from one ScanNew call to the
 * next, so one scanner has to be kept for the whole series of runs.
 */
#include "level/soak/LogScanner.h"

#include <fstream>
#include <sstream>

namespace Halcyra::Level::Soak {

LogScanner::LogScanner(std::filesystem::path logFile, std::vector<std::string> expectedErrors)
    : file_(std::move(logFile)), expected_(std::move(expectedErrors)) {}

std::string LogScanner::ReadFrom(const std::filesystem::path& file, std::uintmax_t offset) const {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    in.seekg(static_cast<std::streamoff>(offset));
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

LogScanner::Scan LogScanner::ScanNew() {
    std::error_code ec;
    const std::uintmax_t size =
        std::filesystem::exists(file_, ec) ? std::filesystem::file_size(file_, ec) : 0;
    std::string text;
    // A file shorter than the old offset has been replaced: the rest of the ".1" file comes first,
    // then the new file from its start, which keeps the lines in order.
    if (size < offset_) {
        std::filesystem::path rotated = file_;
        rotated += ".1";
        text = ReadFrom(rotated, offset_) + ReadFrom(file_, 0);
    } else {
        text = ReadFrom(file_, offset_);
    }
    offset_ = size;

    Scan scan;
    // If one scan ends in "ab" and the next reads "c\n", the line seen is "abc".
    text.insert(0, partial_);
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string line = text.substr(start, end - start);
        ++scan.lines;
        if (line.find("[error]") == std::string::npos) continue;
        ++scan.errors;
        bool expected = false;
        for (const std::string& e : expected_) expected = expected || line.find(e) != std::string::npos;
        if (!expected) scan.unexpected.push_back(line);
    }
    partial_ = text.substr(start);
    return scan;
}

}  // namespace Halcyra::Level::Soak
