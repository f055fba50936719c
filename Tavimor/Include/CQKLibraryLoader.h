#pragma once
// The loader that binders of companion libraries keep: loads a shared
// library by path, or a companion library by name from the application's
// private library folder beside the executable. After a failed load it
// holds nothing: IsLibraryLoaded answers false and GetAddress null.

#include "IQKLibraryLoader.h"

#include <memory>
#include <string>

class CQKLibraryLoader : public IQKLibraryLoader
{
public:
    // The private library folder's name, beside the executable.
    static constexpr const char* kPrivateLibraryFolderName = "Frameworks";

    CQKLibraryLoader();
    ~CQKLibraryLoader() override;
    CQKLibraryLoader(const CQKLibraryLoader&) = delete;
    CQKLibraryLoader& operator=(const CQKLibraryLoader&) = delete;

    bool LoadLibrary(const char* path) override;
    bool IsLibraryLoaded() const override;
    void* GetAddress(const char* name) const override;

    // Loads the companion library `name` (a plain file name, no folder
    // parts) from GetPrivateLibraryFolder().
    bool LoadFrworkFromAppPkge(const char* name);
    // The same from a given folder.
    bool LoadFromFolder(const std::string& folder, const char* name);

    // The folder holding the running executable, then "/Frameworks"; empty
    // when the executable cannot be found.
    static std::string GetPrivateLibraryFolder();

private:
    std::unique_ptr<IQKLibraryLoader> m_inner;
};
