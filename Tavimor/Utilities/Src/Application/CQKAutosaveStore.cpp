#include "CQKAutosaveStore.h"

#include "CQKPreferencesArch.h"
#include "FileSystemPath.h"
#include "UserFolders.h"

#include <cerrno>
#include <cstdlib>
#include <string_view>
#include <fcntl.h>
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
    std::string const application = base + "/" + kApplicationFolder;
    std::string const folder = application + "/" + kAutosaveFolder;
    if (!platform::filesystem::MakePrivateFolder(application) || !platform::filesystem::MakePrivateFolder(folder))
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
    if (name.size() != prefix.size() + 6 + extension.size() || !name.starts_with(prefix) || !name.ends_with(extension))
        return false;
    char* const parent = ::realpath(bytes->substr(0, slash).c_str(), nullptr);
    char* const own = ::realpath(folder->c_str(), nullptr);
    bool const inFolder = parent != nullptr && own != nullptr && std::string_view(parent) == own;
    std::free(parent);
    std::free(own);
    struct stat info {};
    return inFolder && ::lstat(bytes->c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid();
}

bool CQKAutosaveStore::DeleteCopy(std::wstring const& copyPath)
{
    auto const bytes = Bytes(copyPath);
    return bytes && IsOwnCopy(copyPath) && ::unlink(bytes->c_str()) == 0;
}

bool CQKAutosaveStore::CopyExists(std::wstring const& copyPath)
{
    return IsOwnCopy(copyPath);
}
