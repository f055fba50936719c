#pragma once
// A stream over a file of the file system.

#include <memory>

#include "IQKBaseFileStream.h"

class IQKFile : public IQKBaseFileStream {
public:
    ~IQKFile() override = default;

    // A null path opens a new temporary file (mode gains omCreate and
    // omTemporary); it is deleted when the object dies unless SaveAs moved it.
    virtual bool Open(const wchar_t* path, EQKMode mode) = 0;
    // The path of the open or last opened file; null when none.
    virtual const wchar_t* GetFileName() const = 0;
    // Closes the file and moves it to path, replacing a file already there.
    virtual bool SaveAs(const wchar_t* path) = 0;
    // Closes the file and deletes it.
    virtual bool Remove() = 0;

    static std::unique_ptr<IQKFile> Create(const wchar_t* path, EQKMode mode);
    static bool Rename(const wchar_t* from, const wchar_t* to);
    static bool Remove(const wchar_t* path);
};
