#include "engine/core/BoundedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <sstream>

namespace Engine {
namespace {

std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISFIFO(mode)) return "a pipe";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a plain file";
}

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

}  // namespace

std::string BoundedFile::FormatSize(std::size_t bytes) {
    std::ostringstream s;
    if (bytes >= (std::size_t{1} << 20) && bytes % (std::size_t{1} << 19) == 0)
        s << static_cast<double>(bytes) / static_cast<double>(std::size_t{1} << 20) << " MiB";
    else if (bytes >= 1024 && bytes % 512 == 0)
        s << static_cast<double>(bytes) / 1024.0 << " KiB";
    else
        s << bytes << (bytes == 1 ? " byte" : " bytes");
    return s.str();
}

Result<std::string> BoundedFile::Read(const std::filesystem::path& path, std::size_t maxBytes) {
    const std::string name = path.string();
    auto fail = [&](const std::string& reason) { return Result<std::string>::Failure(name + ": " + reason); };
    // Opened before it is looked at, so that the checks apply to what is read; non-blocking,
    // so that opening a pipe with no writer does not wait for ever.
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0) return fail("cannot be opened");
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0)
        return fail(std::string("cannot be read (") + std::strerror(errno) + ")");
    if (!S_ISREG(info.st_mode)) return fail("not a regular file (" + KindOf(info.st_mode) + ")");
    const std::string tooLarge = "too large (the limit is " + FormatSize(maxBytes) + ")";
    if (static_cast<unsigned long long>(info.st_size) > maxBytes)
        return fail("too large (" + FormatSize(static_cast<std::size_t>(info.st_size)) + "; the limit is " +
                    FormatSize(maxBytes) + ")");

    // The size seen above may be stale (a growing file) or zero (files under /proc): the read
    // itself stops one byte past the limit.
    std::string text;
    text.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    while (true) {
        const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            return fail(std::string("cannot be read (") + std::strerror(errno) + ")");
        }
        if (got == 0) break;
        if (text.size() + static_cast<std::size_t>(got) > maxBytes) return fail(tooLarge);
        text.append(buffer, static_cast<std::size_t>(got));
    }
    return text;
}

}  // namespace Engine
