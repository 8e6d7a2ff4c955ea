#include "engine/core/ReplaceFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace Engine {

namespace fs = std::filesystem;

namespace {

// The file a write replaces: `path`, or the target of the link it names. Fails with the reason.
Result<fs::path> Target(const fs::path& path) {
    using R = Result<fs::path>;
    std::error_code ec;
    fs::path target = path;
    // A link is followed, so that the rename replaces what it points at rather than the link.
    if (fs::is_symlink(fs::symlink_status(path, ec))) {
        target = fs::weakly_canonical(path, ec);
        if (ec) return R::Failure("cannot follow the link: " + ec.message());
    }
    const fs::file_status status = fs::symlink_status(target, ec);
    // A pipe would block the game for ever; a device or folder is never a picture.
    if (status.type() != fs::file_type::not_found && status.type() != fs::file_type::regular)
        return R::Failure("not a regular file");
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    if (!fs::is_directory(folder, ec)) return R::Failure("the folder " + folder.string() + " does not exist");
    return target;
}

}  // namespace

Status ReplaceFile::CheckTarget(const fs::path& path) {
    auto target = Target(path);
    if (!target) return Fail(path.string() + ": " + target.error());
    return Ok();
}

Status ReplaceFile::Write(const fs::path& requested, std::string_view bytes) {
    const auto fail = [&](const std::string& reason) { return Fail(requested.string() + ": " + reason); };
    auto target = Target(requested);
    if (!target) return fail(target.error());
    const fs::path& path = target.value();
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");

    std::string pattern = (folder / ("." + path.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0)
        return fail(std::string("cannot create a file in ") + folder.string() + ": " + std::strerror(errno));
    const auto abandon = [&](const char* what) {
        const int error = errno;
        ::close(fd);
        ::unlink(pattern.c_str());
        return fail(std::string(what) + ": " + std::strerror(error));
    };
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return abandon("cannot write");
        }
        done += static_cast<std::size_t>(n);
    }
    // mkostemp makes the file private; a screenshot is an ordinary file of the user's.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    if (::fchmod(fd, 0666 & ~mask) != 0) return abandon("cannot set the file mode");
    if (::fsync(fd) != 0) return abandon("cannot write");
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(pattern.c_str());
        return fail(std::string("cannot write: ") + std::strerror(error));
    }
    if (::rename(pattern.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(pattern.c_str());
        return fail(std::string("cannot rename into place: ") + std::strerror(error));
    }
    return Ok();
}

}  // namespace Engine
