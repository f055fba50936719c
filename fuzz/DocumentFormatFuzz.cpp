// Opening a file under the planner's extension ("wqp") from outside bytes:
// the first four bytes decide between the native reader and the planner
// import. Exactly one reader must be asked, the native one exactly when the
// file starts with "WQZV", and the document must stay untitled. Seeds:
// ShellSeeds writes a native head with our archive and a planner head.

#include "IKQDocumentFileOperations.h"
#include "KQDocumentFormats.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <unistd.h>

#include "FuzzCheck.h"

namespace {

// Every reader fails, so the salvage path runs too; writers are not asked.
class ReaderCounter : public IKQDocumentFileOperations {
public:
    int DoLoadDocument(const std::wstring&, int&) override { return Count(m_nNative); }
    bool RenewDocument() override { return true; }
    int TryLoadDocumentByKernel(const std::wstring&) override { return Count(m_nSalvage); }
    int DoImportVozuDevOld(const std::wstring&) override { return Count(m_nOther); }
    int DoImportMindManager(const std::wstring&) override { return Count(m_nOther); }
    int DoImportCorvanProject(const std::wstring&) override { return Count(m_nOther); }
    int DoImportWQProject(const std::wstring&) override { return Count(m_nPlanner); }
    int DoImportMSProject(const std::wstring&) override { return Count(m_nOther); }
    int DoImportOPML(const std::wstring&) override { return Count(m_nOther); }
    int DoImportOutline(const std::wstring&, int) override { return Count(m_nOther); }
    int GetImportOutlineType() override { return 0; }
    int DoSaveDocument(const std::wstring&, const std::wstring&) override { return Count(m_nOther); }
    int DoExportMSProject(const std::wstring&) override { return Count(m_nOther); }
    int DoExportOutline(const std::wstring&) override { return Count(m_nOther); }
    int SaveRTFOutline(const std::wstring&) override { return Count(m_nOther); }
    int DoExportWebPage(const std::wstring&, int) override { return Count(m_nOther); }
    int DoExportPDF(const std::wstring&) override { return Count(m_nOther); }
    int DoExportMSPowerPoint(const std::wstring&) override { return Count(m_nOther); }
    int DoExportOPML(const std::wstring&) override { return Count(m_nOther); }

    int m_nNative = 0, m_nSalvage = 0, m_nPlanner = 0, m_nOther = 0;

private:
    static int Count(int& counter)
    {
        ++counter;
        return 0;
    }
};

// A private folder made once per run, removed with its file at exit.
class FuzzScratchFile {
public:
    FuzzScratchFile()
    {
        char folder[] = "/tmp/kq-format-fuzz-XXXXXX";
        if (mkdtemp(folder) == nullptr) std::abort();
        m_Folder = folder;
        m_Path = m_Folder + "/input.wqp";
    }
    FuzzScratchFile(const FuzzScratchFile&) = delete;
    FuzzScratchFile& operator=(const FuzzScratchFile&) = delete;
    ~FuzzScratchFile()
    {
        std::remove(m_Path.c_str());
        rmdir(m_Folder.c_str());
    }
    const std::string& Path() const { return m_Path; }

private:
    std::string m_Folder;
    std::string m_Path;
};

const std::string& FuzzFilePath()
{
    static const FuzzScratchFile file;
    return file.Path();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string& path = FuzzFilePath();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return 0;
    const bool written = std::fwrite(data, 1, size, file) == size;
    if (std::fclose(file) != 0 || !written) return 0;

    const bool native = size >= 4 && std::memcmp(data, "WQZV", 4) == 0;
    const std::wstring widePath(path.begin(), path.end());
    FUZZ_CHECK((ReadFileTypeTag(widePath) == kNativeFileType) == native);

    ReaderCounter document;
    const SKQOpenOutcome outcome = ReadDocumentFromFile(&document, widePath);
    FUZZ_CHECK(outcome.result == 0);
    FUZZ_CHECK(!outcome.takesFilePath);
    FUZZ_CHECK(!outcome.noReader);
    FUZZ_CHECK(document.m_nOther == 0);
    FUZZ_CHECK(document.m_nNative == (native ? 1 : 0));
    FUZZ_CHECK(document.m_nSalvage == (native ? 1 : 0));
    FUZZ_CHECK(document.m_nPlanner == (native ? 0 : 1));
    return 0;
}
