#pragma once
// Directory search over POSIX directory streams. Entries come in the order the
// file system gives them. Names that are not valid UTF-8 have no wide form
// and are passed over.

#include "IQKFindFile.h"

#include <dirent.h>
#include <string>

class CQKFindFile : public IQKFindFile {
public:
    CQKFindFile() = default;
    ~CQKFindFile() override;

    const wchar_t* FindFirst(const wchar_t* pattern) override;
    const wchar_t* FindFirst(const std::wstring& pattern);
    const wchar_t* FindNext() override;
    void FindClose() override;
    const wchar_t* GetFileName() override;
    const wchar_t* GetFilePath() override;
    // The searched folder with its final "/"; null without an open search.
    const wchar_t* GetDirPath();
    bool IsDirectory() override;
    bool IsDots() override;

private:
    DIR* m_pDir = nullptr;
    std::string m_EntryName;  // the current entry in the file system's form
    unsigned char m_EntryType = DT_UNKNOWN;
    std::wstring m_DirPath;
    std::wstring m_Pattern;
    std::wstring m_FilePath;
    std::wstring m_FileName;
};
