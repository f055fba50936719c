/*
 * Writes log lines to a file that is created late: Begin only picks a name, the first Write has
 * Make create the folder and the file, and End closes the file and forgets the name. A non-empty
 * name is what marks the log as begun, so a Write after End fails until Begin runs again.
 */
#include "CXmlArchLog.h"

#include "UserFolders.h"
#include "Utf16Text.h"

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kMaxAlternatives = 1000;

std::string NameFromClock()
{
    std::time_t const now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char name[64];
    // tm_year counts from 1900, so 2024 is stored as 124 and gives 24; tm_mon counts from 0, hence
    // the + 1.
    std::snprintf(name, sizeof name, "%2d_%d_%d_h%d_m%d_s%d", local.tm_year % 100, local.tm_mon + 1, local.tm_mday,
                  local.tm_hour, local.tm_min, local.tm_sec);
    return name;
}

std::string NameFromDocument(std::wstring const& path)
{
    std::string name = platform::text::WideToUtf8(path);
    if (std::size_t const slash = name.rfind('/'); slash != std::string::npos)
        name.erase(0, slash + 1);
    // A leading dot does not start an extension: ".plan" stays whole, while "plan.v2.xml" becomes
    // "plan.v2".
    if (std::size_t const dot = name.rfind('.'); dot != std::string::npos && dot > 0)
        name.erase(dot);
    return name;
}

}  // namespace

CXmlArchLog::~CXmlArchLog() { End(); }

std::string CXmlArchLog::Folder()
{
    std::string const state = platform::filesystem::StateHome();
    return state.empty() ? std::string() : state + "/Brevanti/Logs";
}

void CXmlArchLog::Begin(std::wstring const& documentPath)
{
    End();
    m_name = documentPath.empty() ? std::string() : NameFromDocument(documentPath);
    // A path ending in a slash leaves no name, which would read as not begun, so the clock
    // supplies one.
    if (m_name.empty())
        m_name = NameFromClock();
}

void CXmlArchLog::End()
{
    if (m_file)
        std::fclose(m_file);
    m_file = nullptr;
    m_name.clear();
    m_path.clear();
}

bool CXmlArchLog::Make()
{
    std::string const folder = Folder();
    if (folder.empty() || !platform::filesystem::MakePrivateFolder(folder))
        return false;
    for (int n = 0; n < kMaxAlternatives; ++n) {
        std::string const path =
            folder + "/" + m_name + (n == 0 ? std::string() : "-" + std::to_string(n)) + ".xlog";
        // O_EXCL makes the check for an existing file and its creation one step. Only EEXIST moves
        // on to the next number, up to 999; another error would recur with each name.
        int const descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (descriptor < 0) {
            if (errno == EEXIST)
                continue;
            return false;
        }
        m_file = ::fdopen(descriptor, "w");
        if (!m_file) {
            ::close(descriptor);
            return false;
        }
        m_path = path;
        return true;
    }
    return false;
}

bool CXmlArchLog::Write(std::string_view line)
{
    if (!IsBegun() || (!m_file && !Make()))
        return false;
    bool const written = std::fwrite(line.data(), 1, line.size(), m_file) == line.size();
    return std::fflush(m_file) == 0 && written;
}
