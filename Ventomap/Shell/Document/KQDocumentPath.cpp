/*
 * Turns the bytes of a path into the wide form that stands for a document. CanonicalDocumentPath
 * rejects an empty or non-UTF-8 name before it touches the disk, lets Resolve work out the real
 * location, and converts that result once more.
 */
#include "KQDocumentPath.h"

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "FileSystemPath.h"

namespace kq_document_path {

// The resolved path of a file that exists, else the absolute name with its
// existing folder resolved.
std::string Resolve(std::string_view bytes)
{
    std::filesystem::path const given(bytes);
    std::error_code error;
    std::filesystem::path const absolute = std::filesystem::absolute(given, error);
    if (error)
        return std::string(bytes);
    std::unique_ptr<char, decltype(&std::free)> const real(realpath(absolute.c_str(), nullptr), &std::free);
    if (real != nullptr)
        return real.get();
    // realpath fails on a missing file, so only the existing part is resolved: with /a linking to
    // /b, "/a/new" becomes "/b/new".
    std::filesystem::path const resolved = std::filesystem::weakly_canonical(absolute, error);
    return error ? absolute.string() : resolved.string();
}

}  // namespace kq_document_path

SKQDocumentPath CanonicalDocumentPath(std::string_view bytes)
{
    if (bytes.empty())
        return {{}, EKQPathRefusal::Empty};
    if (!platform::filesystem::FromFileSystem(bytes))
        return {{}, EKQPathRefusal::NotUtf8};
    // A link with a UTF-8 name can lead to a target whose name is not, hence the second check.
    std::optional<std::wstring> const wide = platform::filesystem::FromFileSystem(kq_document_path::Resolve(bytes));
    if (!wide)
        return {{}, EKQPathRefusal::NotUtf8};
    return {*wide, EKQPathRefusal::None};
}
