#pragma once
// Run-time binding of code the application does not link: companion
// libraries and optional system libraries. A loader holds at most one
// library; every failure is a false answer or a null address, never an
// exception, and the caller decides what the user sees.

class IQKLibraryLoader
{
public:
    virtual ~IQKLibraryLoader() = default;

    // Gives up the library held so far, then loads `path`. A null path
    // only unloads.
    virtual bool LoadLibrary(const char* path) = 0;
    virtual bool IsLibraryLoaded() const = 0;
    // The address of an exported function, or null.
    virtual void* GetAddress(const char* name) const = 0;
};
