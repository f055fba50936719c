#include "CQKSafeFileSave.h"

#include "FileSystemPath.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The process's umask, read without changing it: setting and restoring it
// would race with files other threads create meanwhile.
mode_t CurrentUmask()
{
    mode_t mask = 022;
    if (std::FILE* status = std::fopen("/proc/self/status", "r")) {
        char line[128];
        while (std::fgets(line, sizeof line, status) != nullptr) {
            unsigned int value = 0;
            if (std::sscanf(line, "Umask: %o", &value) == 1) {
                mask = static_cast<mode_t>(value);
                break;
            }
        }
        std::fclose(status);
    }
    return mask;
}

// A file that replaces an existing one keeps its permissions; a new one
// gets what the user's mask allows of read and write for all.
mode_t ModeFor(std::string const& target)
{
    struct stat info {};
    if (::stat(target.c_str(), &info) == 0)
        return info.st_mode & 07777;
    return 0666 & ~CurrentUmask();
}

// The file a path leads to: a symbolic link is followed (to a link, and so
// on) so that the save replaces the file and the links stay links.
std::string FollowLinks(std::string path)
{
    constexpr int kMostLinks = 40;  // as the kernel's own limit
    for (int n = 0; n < kMostLinks; ++n) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return path;
        std::string target(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 4096) + 1, '\0');
        ssize_t const length = ::readlink(path.c_str(), target.data(), target.size());
        if (length < 0 || static_cast<std::size_t>(length) >= target.size())
            return path;
        target.resize(static_cast<std::size_t>(length));
        auto const slash = path.rfind('/');
        if (target.empty() || target.front() == '/' || slash == std::string::npos)
            path = target;
        else
            path = path.substr(0, slash + 1) + target;
    }
    return path;
}

bool SyncFolderOf(std::string const& path)
{
    auto const slash = path.rfind('/');
    std::string const folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    int const descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    bool const synced = ::fsync(descriptor) == 0;
    ::close(descriptor);
    return synced;
}

}  // namespace

CQKSafeFileSave::CQKSafeFileSave(std::wstring target) : m_target(std::move(target))
{
    auto bytes = platform::filesystem::ToFileSystem(m_target);
    if (!bytes || bytes->empty())
        return;
    m_targetBytes = FollowLinks(*bytes);
    // Only files are replaced: a rename would put a file in the place of a
    // device, a pipe or a socket (a save to "/dev/full" as root would remove
    // the device), and a folder cannot be replaced at all.
    struct stat existing {};
    if (::stat(m_targetBytes.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode))
        return;
    auto const slash = m_targetBytes.rfind('/');
    std::string const folder = slash == std::string::npos ? std::string() : m_targetBytes.substr(0, slash + 1);
    std::string const name = slash == std::string::npos ? m_targetBytes : m_targetBytes.substr(slash + 1);
    std::string pattern = folder + "." + name + ".XXXXXX";
    m_descriptor = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (m_descriptor < 0)
        return;
    m_temporary = pattern;
    auto wide = platform::filesystem::FromFileSystem(m_temporary);
    if (!wide) {
        Discard();
        return;
    }
    m_temporaryWide = *wide;
}

CQKSafeFileSave::~CQKSafeFileSave()
{
    Discard();
}

bool CQKSafeFileSave::Write(std::string_view bytes)
{
    if (m_descriptor < 0)
        return false;
    while (!bytes.empty()) {
        ssize_t const written = ::write(m_descriptor, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool CQKSafeFileSave::Commit()
{
    if (m_descriptor < 0)
        return false;
    // The writer filled the file through its own stream; syncing our
    // descriptor of the same file puts its data on the disk.
    bool const ready = ::fchmod(m_descriptor, ModeFor(m_targetBytes)) == 0 && ::fsync(m_descriptor) == 0;
    if (!ready || std::rename(m_temporary.c_str(), m_targetBytes.c_str()) != 0) {
        Discard();
        return false;
    }
    ::close(m_descriptor);
    m_descriptor = -1;
    m_temporary.clear();
    m_temporaryWide.clear();
    SyncFolderOf(m_targetBytes);
    return true;
}

void CQKSafeFileSave::Discard()
{
    if (m_descriptor >= 0) {
        ::close(m_descriptor);
        m_descriptor = -1;
    }
    if (!m_temporary.empty())
        ::unlink(m_temporary.c_str());
    m_temporary.clear();
    m_temporaryWide.clear();
}
