/*
 * Finds a per-user private temporary folder, creates temporary files in it, clears old subfolders
 * from it, and moves files, also between devices. The folder lies under the first usable base
 * directory, and both the temporary-file and the clean-up function start from that same lookup. A
 * move tries a plain rename first and falls back to a copy written beside the target, synced and
 * then renamed over it, so the target name does not show a half-written file.
 */
#include "QKFileOps.h"

#include "UserFolders.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <vector>

namespace {

std::optional<std::string> PrivateFolderUnder(const char* base)
{
    // An unset or relative base is refused; a relative one would make the folder depend on the
    // working directory.
    if (base == nullptr || base[0] != '/') return std::nullopt;
    // The effective user id keeps users apart under a shared base: user 1000 under /tmp gets
    // /tmp/ventomap-1000.
    std::string folder = std::string(base) + "/ventomap-" + std::to_string(geteuid());
    using platform::filesystem::OpenFolder;
    if (!platform::filesystem::MakePrivateFolder(folder, OpenFolder::Refuse)) return std::nullopt;
    return folder;
}

bool WriteAll(int descriptor, const char* bytes, std::size_t size)
{
    // write may take only part of the bytes: if 40000 of 65536 go out, the next turn offers the
    // remaining 25536.
    while (size > 0) {
        const ssize_t written = write(descriptor, bytes, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

bool CopyContents(int source, int target)
{
    std::vector<char> block(1 << 16);
    for (;;) {
        const ssize_t got = read(source, block.data(), block.size());
        if (got < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (got == 0) return true;
        if (!WriteAll(target, block.data(), static_cast<std::size_t>(got))) return false;
    }
}

// A new file beside path, created exclusively with the user's usual
// permissions (0666 less the umask); -1 when none could be made.
int CreateSibling(const std::string& path, std::string& sibling)
{
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device entropy;
    // sizeof counts the closing NUL, so the last valid index is sizeof - 2: 62 letters give 0 to
    // 61.
    std::uniform_int_distribution<std::size_t> pick(0, sizeof(kLetters) - 2);
    for (int attempt = 0; attempt < 100; ++attempt) {
        sibling = path + ".";
        for (int letter = 0; letter < 8; ++letter) sibling += kLetters[pick(entropy)];
        const int descriptor = open(sibling.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // Only a name already taken leads to another try; any other error ends the search at once
        // with -1.
        if (descriptor >= 0 || errno != EEXIST) return descriptor;
    }
    return -1;
}

bool CopyOnto(const std::string& from, const std::string& to)
{
    const int source = open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (source < 0) return false;
    std::string sibling;
    const int target = CreateSibling(to, sibling);
    if (target < 0) {
        close(source);
        return false;
    }
    // Synced before the rename, so that a crash does not leave the target name on data that never
    // reached the disk.
    bool copied = CopyContents(source, target) && fsync(target) == 0;
    close(source);
    // close stands first so that it runs even after a failed copy, and its own error counts as a
    // failure too.
    copied = close(target) == 0 && copied;
    if (copied && std::rename(sibling.c_str(), to.c_str()) == 0) {
        unlink(from.c_str());
        return true;
    }
    unlink(sibling.c_str());
    return false;
}

}  // namespace

std::optional<std::string> QKPrivateTemporaryFolder()
{
    const char* bases[] = {std::getenv("XDG_RUNTIME_DIR"), std::getenv("TMPDIR"), "/tmp"};
    for (const char* base : bases) {
        if (auto folder = PrivateFolderUnder(base)) return folder;
    }
    return std::nullopt;
}

int QKCreateTemporaryFile(std::string& path)
{
    const auto folder = QKPrivateTemporaryFolder();
    if (!folder) return -1;
    std::string pattern = *folder + "/qk-XXXXXX";
    // mkostemp replaces the six X in place, so pattern then holds the real name; path changes only
    // on success.
    const int descriptor = mkostemp(pattern.data(), O_CLOEXEC);
    if (descriptor >= 0) path = pattern;
    return descriptor;
}

bool QKMoveFile(const std::string& from, const std::string& to)
{
    // rename replaces the target in one step, so the target is never
    // removed ahead of it; only a move between devices needs a copy.
    if (std::rename(from.c_str(), to.c_str()) == 0) return true;
    return errno == EXDEV && CopyOnto(from, to);
}

int QKClearOldPrivateFolders(std::string const& prefix, std::chrono::hours age)
{
    namespace fs = std::filesystem;
    std::optional<std::string> const temporary = QKPrivateTemporaryFolder();
    if (!temporary)
        return 0;
    std::error_code error;
    auto const now = fs::file_time_type::clock::now();
    // Folders are gathered first and removed after the walk, so the directory does not change
    // under the iterator.
    std::vector<fs::path> old;
    for (auto const& entry : fs::directory_iterator(*temporary, error)) {
        std::string const name = entry.path().filename().string();
        // Links are ruled out first, because is_directory follows them and would accept one that
        // leads to a folder elsewhere.
        if (!name.starts_with(prefix) || entry.is_symlink(error) || !entry.is_directory(error))
            continue;
        auto const written = fs::last_write_time(entry.path(), error);
        if (!error && now - written > age)
            old.push_back(entry.path());
    }
    int removed = 0;
    for (fs::path const& folder : old)
        removed += fs::remove_all(folder, error) > 0 ? 1 : 0;
    return removed;
}
