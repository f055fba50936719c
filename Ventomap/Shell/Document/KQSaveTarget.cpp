/*
 * Works out names and folders for a save and explains a save that failed. The name and extension
 * helpers only handle text, while SaveFailureReason asks the file system, going from the target
 * itself to its folder and then to a trial file in that folder. The first obstacle found words the
 * answer, and the writer's own reason is the fallback.
 */
#include "KQSaveTarget.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cwctype>
#include <cstring>
#include <filesystem>

#include "FileSystemPath.h"
#include "Utf16Text.h"

namespace kq_save_target {

constexpr wchar_t kLineSeparator = L'\u2028';

std::wstring Quoted(std::wstring const& name)
{
    return L"\u201C" + name + L"\u201D";
}

std::wstring NameOf(std::wstring const& path)
{
    std::size_t const slash = path.find_last_of(L'/');
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

// The system's reason the folder takes no new file; empty when it does.
// The probe is an unnamed file where the file system has them, else a
// named one removed at once.
std::wstring FolderRefusal(std::string const& folder)
{
    int descriptor = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    // These errors mean that unnamed files are not supported here, not that the folder refuses
    // files, so only they lead to the named probe. Another error, such as EACCES, is already the
    // answer.
    if (descriptor < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
        std::string probe = folder + "/.ventomap-probe-XXXXXX";
        descriptor = ::mkstemp(probe.data());
        if (descriptor >= 0)
            ::unlink(probe.c_str());
    }
    if (descriptor >= 0) {
        ::close(descriptor);
        return {};
    }
    // errno must be read before another call can change it; it comes from whichever of open and
    // mkstemp ran last.
    std::string const reason = std::strerror(errno);
    return platform::text::Utf8ToWide(reason).value_or(L"");
}

}  // namespace kq_save_target

std::wstring ProposedSaveName(std::wstring const& title, std::wstring const& displayName, bool hasFile,
                              std::wstring const& defaultTitle)
{
    std::wstring name = hasFile || title.empty() || title == defaultTitle ? displayName : title;
    for (wchar_t& c : name)
        if (c == kq_save_target::kLineSeparator)
            c = L' ';
    return name;
}

std::wstring WithExtension(std::wstring const& path, std::wstring const& extension)
{
    std::wstring const suffix = L"." + extension;
    std::wstring const name = kq_save_target::NameOf(path);
    // The name must be longer than the suffix, which also keeps the backward comparison inside it.
    // With "wqzv", "Plan.WQZV" stays as it is, while a bare ".wqzv" becomes ".wqzv.wqzv".
    bool const ends = name.size() > suffix.size() &&
                      std::equal(suffix.rbegin(), suffix.rend(), name.rbegin(), [](wchar_t a, wchar_t b) {
                          return std::towlower(a) == std::towlower(b);
                      });
    return ends ? path : path + suffix;
}

std::wstring FolderOfPath(std::wstring const& path)
{
    std::size_t const slash = path.find_last_of(L'/');
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
}

std::wstring SaveFailureReason(std::wstring const& path, std::wstring const& writerReason)
{
    std::optional<std::string> const bytes = platform::filesystem::ToFileSystem(path);
    if (!bytes)
        return writerReason;
    std::error_code error;
    std::filesystem::path const target(*bytes);
    // The error_code overload answers false instead of throwing when the target cannot be
    // examined, so the checks go on to the folder.
    if (std::filesystem::is_directory(target, error))
        return kq_save_target::Quoted(kq_save_target::NameOf(path)) + L" is a folder.";
    // A bare file name has no parent path and is written to the current folder, so "." is tested.
    std::filesystem::path const folder = target.parent_path().empty() ? "." : target.parent_path();
    if (!std::filesystem::is_directory(folder, error))
        return L"The folder " + kq_save_target::Quoted(FolderOfPath(path)) + L" does not exist.";
    std::wstring const refusal = kq_save_target::FolderRefusal(folder.string());
    if (!refusal.empty())
        return L"The folder " + kq_save_target::Quoted(FolderOfPath(path)) + L" takes no new file: " + refusal + L".";
    return writerReason;
}
