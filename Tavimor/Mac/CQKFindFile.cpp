/*
 * Lists the entries of one folder whose names match a wildcard pattern. FindFirst splits its
 * argument into folder and pattern, opens the folder and hands over to FindNext, which reads on to
 * the next match and stores its name and type for the getters. The returned pointers refer to the
 * object's own strings, which later calls overwrite or clear.
 */
#include "CQKFindFile.h"

#include "FileSystemPath.h"
#include "QKWildcard.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <vector>

namespace {

// The working directory with a final "/"; empty when it has no wide form.
std::wstring WorkingDirectory()
{
    std::vector<char> buffer(PATH_MAX + 1);
    if (getcwd(buffer.data(), buffer.size()) == nullptr) return {};
    std::wstring path = platform::filesystem::FromFileSystem(buffer.data()).value_or(L"");
    if (!path.empty() && path.back() != L'/') path += L'/';
    return path;
}

}  // namespace

std::unique_ptr<IQKFindFile> IQKFindFile::Create() { return std::make_unique<CQKFindFile>(); }

CQKFindFile::~CQKFindFile() { FindClose(); }

const wchar_t* CQKFindFile::FindFirst(const wchar_t* pattern)
{
    FindClose();
    // A missing or empty pattern gives null, while a folder that cannot be opened or has no match
    // gives an empty string.
    if (pattern == nullptr || *pattern == 0) return nullptr;
    const std::wstring text(pattern);
    const std::size_t slash = text.rfind(L'/');
    if (slash == std::wstring::npos) {
        m_DirPath = WorkingDirectory();
        m_Pattern = text;
    } else if (text.front() == L'/') {
        m_DirPath = text.substr(0, slash + 1);
        m_Pattern = text.substr(slash + 1);
    } else {
        // A relative folder is taken from the working directory.
        m_DirPath = WorkingDirectory() + text.substr(0, slash + 1);
        m_Pattern = text.substr(slash + 1);
    }
    const auto folder = platform::filesystem::ToFileSystem(m_DirPath);
    if (folder) m_pDir = opendir(folder->c_str());
    if (m_pDir == nullptr) {
        m_DirPath.clear();
        m_Pattern.clear();
        return L"";
    }
    return FindNext();
}

const wchar_t* CQKFindFile::FindFirst(const std::wstring& pattern) { return FindFirst(pattern.c_str()); }

const wchar_t* CQKFindFile::FindNext()
{
    if (m_pDir == nullptr) return L"";
    while (const dirent* entry = readdir(m_pDir)) {
        const auto name = platform::filesystem::FromFileSystem(entry->d_name);
        // Names without a wide form are skipped like those that do not match.
        if (!name || !QKStr::strmatch(name->c_str(), m_Pattern.c_str())) continue;
        m_EntryName = entry->d_name;
        m_EntryType = entry->d_type;
        // Some file systems leave the type unknown, so it is looked up here. Links are not
        // followed: a link to a folder does not count as a directory.
        if (m_EntryType == DT_UNKNOWN) {
            struct stat info {};
            if (fstatat(dirfd(m_pDir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(info.st_mode))
                m_EntryType = DT_DIR;
        }
        m_FileName = *name;
        return m_FileName.c_str();
    }
    // The folder stays open after the last match, so GetFileName then answers an empty string, not
    // null, until FindClose.
    m_EntryName.clear();
    m_EntryType = DT_UNKNOWN;
    m_FileName.clear();
    return L"";
}

void CQKFindFile::FindClose()
{
    if (m_pDir != nullptr) closedir(m_pDir);
    m_pDir = nullptr;
    m_EntryName.clear();
    m_EntryType = DT_UNKNOWN;
    m_DirPath.clear();
    m_Pattern.clear();
    m_FileName.clear();
    m_FilePath.clear();
}

const wchar_t* CQKFindFile::GetFileName() { return m_pDir == nullptr ? nullptr : m_FileName.c_str(); }

const wchar_t* CQKFindFile::GetFilePath()
{
    if (m_pDir == nullptr) return nullptr;
    m_FilePath = m_DirPath + m_FileName;
    return m_FilePath.c_str();
}

const wchar_t* CQKFindFile::GetDirPath() { return m_pDir == nullptr ? nullptr : m_DirPath.c_str(); }

bool CQKFindFile::IsDirectory() { return m_pDir != nullptr && m_EntryType == DT_DIR; }

// Compares the name as the file system gave it, so callers can leave out the folder itself and its
// parent.
bool CQKFindFile::IsDots() { return IsDirectory() && (m_EntryName == "." || m_EntryName == ".."); }
