/*
 * Loads a shared library by path, or by bare file name from a private folder beside the
 * executable. The by-name calls check the name, build the full path and end in LoadLibrary, which
 * hands the work to a CQKDylibLoader. Each load drops the library held before, even if the new one
 * fails.
 */
#include "CQKLibraryLoader.h"

#include "CQKDylibLoader.h"

#include <climits>
#include <cstring>
#include <unistd.h>

namespace {

std::string ExecutableFolder()
{
    char buffer[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer);
    // readlink adds no terminator and cuts a long path silently, so a result that fills the buffer
    // is refused as possibly cut.
    if (length <= 0 || static_cast<size_t>(length) >= sizeof buffer)
        return {};
    std::string path(buffer, static_cast<size_t>(length));
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return {};
    // "/opt/x/app" gives "/opt/x", while "/app" keeps its slash and gives "/".
    return path.substr(0, slash == 0 ? 1 : slash);
}

// A companion library is named, never reached by a path: a name with a
// folder part could load something outside the private folder.
bool IsPlainFileName(const char* name)
{
    return *name != '\0' && std::strchr(name, '/') == nullptr && std::strcmp(name, ".") != 0
           && std::strcmp(name, "..") != 0;
}

}  // namespace

CQKLibraryLoader::CQKLibraryLoader() = default;
CQKLibraryLoader::~CQKLibraryLoader() = default;

bool CQKLibraryLoader::LoadLibrary(const char* path)
{
    m_inner.reset();
    if (path == nullptr)
        return false;
    auto loader = std::make_unique<CQKDylibLoader>();
    if (!loader->LoadLibrary(path))
        return false;
    // Stored only after a successful load, so a non-null pointer is all that IsLibraryLoaded needs
    // to test.
    m_inner = std::move(loader);
    return true;
}

bool CQKLibraryLoader::IsLibraryLoaded() const
{
    return m_inner != nullptr;
}

void* CQKLibraryLoader::GetAddress(const char* name) const
{
    return m_inner ? m_inner->GetAddress(name) : nullptr;
}

bool CQKLibraryLoader::LoadFrworkFromAppPkge(const char* name)
{
    return LoadFromFolder(GetPrivateLibraryFolder(), name);
}

bool CQKLibraryLoader::LoadFromFolder(const std::string& folder, const char* name)
{
    m_inner.reset();
    if (name == nullptr || folder.empty() || !IsPlainFileName(name))
        return false;
    std::string path = folder;
    if (path.back() != '/')
        path += '/';
    path += name;
    return LoadLibrary(path.c_str());
}

std::string CQKLibraryLoader::GetPrivateLibraryFolder()
{
    std::string folder = ExecutableFolder();
    if (folder.empty())
        return {};
    if (folder.back() != '/')
        folder += '/';
    return folder + kPrivateLibraryFolderName;
}
