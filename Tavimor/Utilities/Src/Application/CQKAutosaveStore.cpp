#include "CQKAutosaveStore.h"

#include "CQKPreferencesArch.h"
#include "FileSystemPath.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char const* kApplicationFolder = "Brevanti";
constexpr char const* kAutosaveFolder = "Autosave";

std::string HomeFolder()
{
    if (char const* home = std::getenv("HOME"); home != nullptr && *home == '/')
        return home;
    struct passwd entry {};
    struct passwd* found = nullptr;
    char buffer[4096];
    if (getpwuid_r(getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found != nullptr
        && found->pw_dir != nullptr)
        return found->pw_dir;
    return {};
}

std::string StateBase()
{
    if (char const* state = std::getenv("XDG_STATE_HOME"); state != nullptr && *state == '/')
        return state;
    std::string const home = HomeFolder();
    return home.empty() ? std::string() : home + "/.local/state";
}

bool MakeFolders(std::string const& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0)
        return S_ISDIR(info.st_mode);
    auto const slash = path.rfind('/');
    if (slash != std::string::npos && slash > 0 && !MakeFolders(path.substr(0, slash)))
        return false;
    return ::mkdir(path.c_str(), 0700) == 0 || errno == EEXIST;
}

// A real folder of ours that nobody else can enter; one that is too open
// is closed, one that belongs to someone else (or is a link) is refused.
bool MakePrivate(std::string const& path)
{
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid())
        return false;
    if ((info.st_mode & 077) != 0 && ::chmod(path.c_str(), 0700) != 0)
        return false;
    return true;
}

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
    std::string const base = StateBase();
    if (base.empty() || !MakeFolders(base))
        return std::nullopt;
    std::string const application = base + "/" + kApplicationFolder;
    std::string const folder = application + "/" + kAutosaveFolder;
    if (!MakePrivate(application) || !MakePrivate(folder))
        return std::nullopt;
    return folder;
}

std::wstring CQKAutosaveStore::CreateCopyFile()
{
    auto const folder = Folder();
    if (!folder)
        return {};
    std::string pattern = *folder + "/AutosaveXXXXXX.wqmt";
    int const descriptor = ::mkostemps(pattern.data(), 5, O_CLOEXEC);
    if (descriptor < 0)
        return {};
    ::close(descriptor);
    auto wide = platform::filesystem::FromFileSystem(pattern);
    if (!wide) {
        ::unlink(pattern.c_str());
        return {};
    }
    return *wide;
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
    return CloseAndSave(arch) && written;
}

std::optional<std::wstring> CQKAutosaveStore::Lookup(std::wstring const& key)
{
    CQKPreferencesArch arch(CQKArch::smLoad);
    std::wstring value;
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

bool CQKAutosaveStore::DeleteCopy(std::wstring const& copyPath)
{
    auto const bytes = Bytes(copyPath);
    return bytes && ::unlink(bytes->c_str()) == 0;
}

bool CQKAutosaveStore::CopyExists(std::wstring const& copyPath)
{
    auto const bytes = Bytes(copyPath);
    struct stat info {};
    return bytes && ::stat(bytes->c_str(), &info) == 0 && S_ISREG(info.st_mode);
}
