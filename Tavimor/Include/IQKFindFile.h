#pragma once
// Lists the entries of one folder whose names match a wildcard pattern.
//
//     for (const wchar_t* name = find->FindFirst(pattern); *name; name = find->FindNext())
//         if (!find->IsDots() && !find->IsDirectory()) use(find->GetFilePath());

#include <memory>

class IQKFindFile {
public:
    IQKFindFile() = default;
    IQKFindFile(const IQKFindFile&) = delete;
    IQKFindFile& operator=(const IQKFindFile&) = delete;
    virtual ~IQKFindFile() = default;

    // Starts a search for "folder/pattern" (a pattern without a folder is
    // searched in the working directory). The first matching name, the empty
    // text when the folder cannot be read or nothing matches, null for an
    // empty pattern.
    virtual const wchar_t* FindFirst(const wchar_t* pattern) = 0;
    // The next matching name; the empty text at the end or without a search.
    virtual const wchar_t* FindNext() = 0;
    virtual void FindClose() = 0;
    // The current entry's name and full path; null without an open search.
    virtual const wchar_t* GetFileName() = 0;
    virtual const wchar_t* GetFilePath() = 0;
    virtual bool IsDirectory() = 0;
    // A folder named "." or "..".
    virtual bool IsDots() = 0;

    static std::unique_ptr<IQKFindFile> Create();
};
