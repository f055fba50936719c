/*
 * Wraps dlopen, dlsym and dlclose around one handle, so that a loader holds at most one library
 * and closes it on reload or destruction.
 */
#include "CQKDylibLoader.h"

#include <dlfcn.h>

CQKDylibLoader::~CQKDylibLoader()
{
    Unload();
}

// Addresses obtained from GetAddress must not be used after this.
void CQKDylibLoader::Unload()
{
    if (m_handle != nullptr) {
        dlclose(m_handle);
        m_handle = nullptr;
    }
}

bool CQKDylibLoader::LoadLibrary(const char* path)
{
    Unload();
    if (path == nullptr || *path == '\0')
        return false;
    dlerror();  // forget an error left by an earlier call
    m_handle = dlopen(path, RTLD_LAZY | RTLD_LOCAL);
    if (m_handle != nullptr && dlerror() != nullptr)
        Unload();
    return m_handle != nullptr;
}

bool CQKDylibLoader::IsLibraryLoaded() const
{
    return m_handle != nullptr;
}

void* CQKDylibLoader::GetAddress(const char* name) const
{
    if (m_handle == nullptr || name == nullptr)
        return nullptr;
    return dlsym(m_handle, name);
}
