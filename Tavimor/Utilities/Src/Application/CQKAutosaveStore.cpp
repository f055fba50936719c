/*
 * Keeps autosave copies in a private folder and lists them in a preferences block that maps a
 * document's key to the path of its copy. A writer creates a locked copy file, fills it, records
 * it and only then releases the lock. RemoveUnlistedCopies relies on that order: an old enough
 * file that it can lock and does not find in the list is taken for a stray. Deleting and checking
 * for a copy both go through IsOwnCopy, so being listed is not enough for a path to be acted on.
 */
#include "CQKAutosaveStore.h"

#include "CQKPreferencesArch.h"
#include "FileSystemPath.h"
#include "UserFolders.h"

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <set>
#include <string_view>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char const* kApplicationFolder = "Brevanti";
constexpr char const* kAutosaveFolder = "Autosave";

std::optional<std::string> Bytes(std::wstring const& path)
{
    return platform::filesystem::ToFileSystem(path);
}

// The block opened for storing; the caller closes it and saves.
bool OpenBlock(CQKPreferencesArch& arch)
{
    return arch.OpenBlock(CQKAutosaveStore::kBlockName);
}

bool CloseAndSave(CQKPreferencesArch& arch)
{
    arch.CloseBlock();
    return arch.SavePreferences();
}

}  // namespace

std::optional<std::string> CQKAutosaveStore::Folder()
{
    std::string const base = platform::filesystem::StateHome();
    if (base.empty() || !platform::filesystem::MakeFolders(base))
        return std::nullopt;
    // Only the application's own two levels are made private; the base above them just has to
    // exist.
    std::string const application = base + "/" + kApplicationFolder;
    std::string const folder = application + "/" + kAutosaveFolder;
    if (!platform::filesystem::MakePrivateFolder(application) || !platform::filesystem::MakePrivateFolder(folder))
        return std::nullopt;
    return folder;
}

// The lock is dropped before returning, so until the path is recorded only the minimum age keeps
// RemoveUnlistedCopies from taking the file. A caller that needs time to fill it uses
// CreateLockedCopyFile.
std::wstring CQKAutosaveStore::CreateCopyFile()
{
    int lock = -1;
    std::wstring path = CreateLockedCopyFile(lock);
    ReleaseCopyLock(lock);
    return path;
}

std::wstring CQKAutosaveStore::CreateLockedCopyFile(int& lock)
{
    lock = -1;
    auto const folder = Folder();
    if (!folder)
        return {};
    std::string pattern = *folder + "/AutosaveXXXXXX.wqmt";
    // The 5 is the length of .wqmt, which mkostemps keeps while it replaces the six X before it.
    // IsOwnCopy tests names against this same pattern, so the two must change together.
    int const descriptor = ::mkostemps(pattern.data(), 5, O_CLOEXEC);
    if (descriptor < 0)
        return {};
    auto wide = platform::filesystem::FromFileSystem(pattern);
    if (!wide || ::flock(descriptor, LOCK_EX) != 0) {
        ::unlink(pattern.c_str());
        ::close(descriptor);
        return {};
    }
    lock = descriptor;
    return *wide;
}

void CQKAutosaveStore::ReleaseCopyLock(int& lock)
{
    // Closing the descriptor drops the lock; the -1 set afterwards makes a second call harmless,
    // where closing twice could hit a descriptor reused elsewhere.
    if (lock >= 0)
        ::close(lock);
    lock = -1;
}

std::wstring CQKAutosaveStore::UntitledKey(long number)
{
    return std::wstring(kUntitledMarker) + std::to_wstring(number) + kUntitledExtension;
}

bool CQKAutosaveStore::Record(std::wstring const& key, std::wstring const& copyPath)
{
    CQKPreferencesArch arch(CQKArch::smStore);
    if (!OpenBlock(arch))
        return false;
    bool const written = arch.WriteValue(key, copyPath);
    // CloseAndSave stands first so that the block is closed even when the value could not be
    // written.
    return CloseAndSave(arch) && written;
}

std::optional<std::wstring> CQKAutosaveStore::Lookup(std::wstring const& key)
{
    CQKPreferencesArch arch(CQKArch::smLoad);
    std::wstring value;
    // An empty path names no copy, so it counts as no entry.
    if (!arch.OpenBlock(kBlockName) || !arch.ReadValue(key, value) || value.empty())
        return std::nullopt;
    return value;
}

bool CQKAutosaveStore::Forget(std::wstring const& key)
{
    CQKPreferencesArch arch(CQKArch::smStore);
    if (!OpenBlock(arch))
        return false;
    arch.DeleteValue(key);
    return CloseAndSave(arch);
}

std::vector<std::wstring> CQKAutosaveStore::Keys()
{
    CQKPreferencesArch arch(CQKArch::smLoad);
    std::vector<std::wstring> names;
    if (arch.OpenBlock(kBlockName))
        arch.ReadValues(names);
    return names;
}

bool CQKAutosaveStore::IsOwnCopy(std::wstring const& copyPath)
{
    // The list lives in the preferences, which anyone who can write them
    // can change: only a file that CreateCopyFile could have made counts.
    auto const bytes = Bytes(copyPath);
    auto const folder = Folder();
    if (!bytes || !folder)
        return false;
    auto const slash = bytes->rfind('/');
    if (slash == std::string::npos)
        return false;
    std::string const name = bytes->substr(slash + 1);
    std::string_view const prefix = "Autosave";
    std::string_view const extension = ".wqmt";
    // Eight letters of prefix, six random characters and five of extension make exactly 19:
    // AutosaveAb12Cd.wqmt fits, a name one character longer does not.
    if (name.size() != prefix.size() + 6 + extension.size() || !name.starts_with(prefix) || !name.ends_with(extension))
        return false;
    // Both folders are resolved, so a path spelled through a link or with dots still equals the
    // folder it leads to. realpath returns null on failure, which the comparison rules out and
    // free accepts.
    char* const parent = ::realpath(bytes->substr(0, slash).c_str(), nullptr);
    char* const own = ::realpath(folder->c_str(), nullptr);
    bool const inFolder = parent != nullptr && own != nullptr && std::string_view(parent) == own;
    std::free(parent);
    std::free(own);
    struct stat info {};
    // lstat looks at the entry itself, so a symbolic link fails the regular-file test whatever it
    // points to.
    return inFolder && ::lstat(bytes->c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid();
}

bool CQKAutosaveStore::DeleteCopy(std::wstring const& copyPath)
{
    auto const bytes = Bytes(copyPath);
    // A path that IsOwnCopy refuses stays on disk and the result is false.
    return bytes && IsOwnCopy(copyPath) && ::unlink(bytes->c_str()) == 0;
}

bool CQKAutosaveStore::CopyExists(std::wstring const& copyPath)
{
    return IsOwnCopy(copyPath);
}

namespace {

// The file names of our copies the list names; none when it cannot be read.
std::optional<std::set<std::string>> ListedCopyNames()
{
    // A list that cannot be read must differ from an empty one: nullopt stops the removal, while
    // an empty set would make every copy look unlisted.
    CQKPreferencesArch arch(CQKArch::smLoad);
    if (!arch.OpenBlock(CQKAutosaveStore::kBlockName))
        return std::nullopt;
    std::vector<std::wstring> keys;
    if (!arch.ReadValues(keys))
        return std::nullopt;
    std::set<std::string> names;
    for (std::wstring const& key : keys) {
        std::wstring value;
        if (!arch.ReadValue(key, value) || !CQKAutosaveStore::IsOwnCopy(value))
            continue;
        // The bare name is enough, since the copies IsOwnCopy accepts all lie in the same folder.
        if (auto const bytes = Bytes(value))
            names.insert(bytes->substr(bytes->rfind('/') + 1));
    }
    return names;
}

}  // namespace

int CQKAutosaveStore::RemoveUnlistedCopies(std::chrono::seconds minimumAge)
{
    auto const folder = Folder();
    if (!folder)
        return 0;
    // Names are gathered before a file is removed, so the folder does not change while it is being
    // read.
    std::vector<std::string> candidates;
    if (DIR* directory = ::opendir(folder->c_str())) {
        while (dirent const* entry = ::readdir(directory))
            candidates.emplace_back(entry->d_name);
        ::closedir(directory);
    }
    std::time_t const now = std::time(nullptr);
    int removed = 0;
    for (std::string const& name : candidates) {
        std::string const path = *folder + "/" + name;
        auto const wide = platform::filesystem::FromFileSystem(path);
        struct stat info {};
        // Young files are left alone: with a minimum age of 60 seconds, a copy modified 40 seconds
        // ago stays.
        if (!wide || !IsOwnCopy(*wide) || ::lstat(path.c_str(), &info) != 0 ||
            now - info.st_mtime < static_cast<std::time_t>(minimumAge.count()))
            continue;
        // O_NOFOLLOW makes the open fail if the name has become a link since it was checked.
        int const descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (descriptor < 0)
            continue;
        // Held, the list is read afresh: a writer lists its copy before it
        // lets go of the lock.
        if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0) {
            // The lock attempt does not wait, so a copy still being written is passed over. If the
            // list cannot be read, the file stays.
            auto const listed = ListedCopyNames();
            if (listed && listed->count(name) == 0 && ::unlink(path.c_str()) == 0)
                ++removed;
        }
        ::close(descriptor);
    }
    return removed;
}
