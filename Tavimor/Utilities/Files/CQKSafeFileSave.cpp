#include "CQKSafeFileSave.h"

#include "FileSystemPath.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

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

// The temporary file of a save of "name": ".name.", six letters or digits
// chosen by mkostemps, and the suffix.
constexpr std::string_view kTemporarySuffix = ".saving";
constexpr std::size_t kRandomLength = 6;

struct SFolderAndName {
    std::string folder;  // with its closing slash; empty for the current folder
    std::string name;
};

SFolderAndName SplitPath(std::string const& path)
{
    auto const slash = path.rfind('/');
    if (slash == std::string::npos)
        return {std::string(), path};
    return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

std::string TemporaryPrefix(std::string const& name)
{
    return "." + name + ".";
}

bool IsTemporaryOf(std::string_view candidate, std::string const& name)
{
    std::string const prefix = TemporaryPrefix(name);
    if (candidate.size() != prefix.size() + kRandomLength + kTemporarySuffix.size() || !candidate.starts_with(prefix) ||
        !candidate.ends_with(kTemporarySuffix))
        return false;
    std::string_view const random = candidate.substr(prefix.size(), kRandomLength);
    for (char const c : random)
        if (std::isalnum(static_cast<unsigned char>(c)) == 0)
            return false;
    return true;
}

// A file the user may not change: one without any write permission (the
// user took it away; root too is refused, though the system would let it
// write), or one the system would not let this user write.
bool IsReadOnly(std::string const& path, struct stat const& info)
{
    return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 ||
           ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0;
}

// Our temporary file, left by a save that is gone: see RemoveStaleTemporaries.
bool RemoveIfStale(std::string const& path, std::time_t now, std::time_t minimumAge)
{
    int const descriptor = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    struct stat info {};
    bool removed = false;
    if (::fstat(descriptor, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid() &&
        now - info.st_mtime >= minimumAge && ::flock(descriptor, LOCK_EX | LOCK_NB) == 0) {
        // Still the file that was checked, not one put in its place since.
        struct stat named {};
        removed = ::lstat(path.c_str(), &named) == 0 && named.st_dev == info.st_dev && named.st_ino == info.st_ino &&
                  ::unlink(path.c_str()) == 0;
    }
    ::close(descriptor);
    return removed;
}

// `file` is the target with its links followed.
int RemoveStaleTemporariesOf(std::string const& file, std::chrono::seconds minimumAge)
{
    auto const [folder, name] = SplitPath(file);
    if (name.empty())
        return 0;
    std::vector<std::string> candidates;
    if (DIR* directory = ::opendir(folder.empty() ? "." : folder.c_str())) {
        while (dirent const* entry = ::readdir(directory))
            if (IsTemporaryOf(entry->d_name, name))
                candidates.emplace_back(entry->d_name);
        ::closedir(directory);
    }
    std::time_t const now = std::time(nullptr);
    int removed = 0;
    for (std::string const& candidate : candidates)
        if (RemoveIfStale(folder + candidate, now, static_cast<std::time_t>(minimumAge.count())))
            ++removed;
    return removed;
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
    if (!bytes || bytes->empty()) {
        m_problem = EProblem::NotAFile;
        return;
    }
    m_targetBytes = FollowLinks(*bytes);
    // What saves killed before their rename left goes first: such a file
    // may be as large as the document, and the disk may need the room.
    RemoveStaleTemporariesOf(m_targetBytes, kStaleAge);
    // Only files are replaced: a rename would put a file in the place of a
    // device, a pipe or a socket (a save to "/dev/full" as root would remove
    // the device), and a folder cannot be replaced at all. Nor is a file
    // the user may not change: the rename needs only the folder's
    // permission, and would replace it all the same.
    struct stat existing {};
    if (::stat(m_targetBytes.c_str(), &existing) == 0) {
        if (!S_ISREG(existing.st_mode)) {
            m_problem = EProblem::NotAFile;
            return;
        }
        if (IsReadOnly(m_targetBytes, existing)) {
            m_problem = EProblem::ReadOnly;
            return;
        }
    }
    auto const [folder, name] = SplitPath(m_targetBytes);
    std::string pattern = folder + TemporaryPrefix(name) + std::string(kRandomLength, 'X') + std::string(kTemporarySuffix);
    m_descriptor = ::mkostemps(pattern.data(), static_cast<int>(kTemporarySuffix.size()), O_CLOEXEC);
    if (m_descriptor < 0) {
        m_problem = EProblem::NoTemporary;
        return;
    }
    // Held until the file is renamed or removed, and let go by the system
    // when the process dies: the mark of a save that is still running. A
    // file system without locks still saves.
    ::flock(m_descriptor, LOCK_EX | LOCK_NB);
    m_temporary = pattern;
    auto wide = platform::filesystem::FromFileSystem(m_temporary);
    if (!wide) {
        Discard();
        m_problem = EProblem::NoTemporary;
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

int CQKSafeFileSave::RemoveStaleTemporaries(std::wstring const& target, std::chrono::seconds minimumAge)
{
    auto const bytes = platform::filesystem::ToFileSystem(target);
    return bytes && !bytes->empty() ? RemoveStaleTemporariesOf(FollowLinks(*bytes), minimumAge) : 0;
}
