/*
 * Holds one library handle, which starts null; copying is deleted, since two objects with the same
 * handle could both close it.
 */
#pragma once
// A loader over the dynamic loader (dlopen/dlsym/dlclose).

#include "IQKLibraryLoader.h"

class CQKDylibLoader : public IQKLibraryLoader
{
public:
    CQKDylibLoader() = default;
    ~CQKDylibLoader() override;
    CQKDylibLoader(const CQKDylibLoader&) = delete;
    CQKDylibLoader& operator=(const CQKDylibLoader&) = delete;

    bool LoadLibrary(const char* path) override;
    bool IsLibraryLoaded() const override;
    void* GetAddress(const char* name) const override;

private:
    void Unload();

    void* m_handle = nullptr;
};
