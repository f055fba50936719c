/*
 * Lets tests drive the opening and saving logic without real readers or writers. The operations
 * that work on the document pass their name and argument to one private function, which logs the
 * call, throws if told to, and otherwise looks up the answer. Tests set the answers before the
 * call and compare m_Calls afterwards; the log grows until the test clears it.
 */
#pragma once
// A document whose readers and writers answer what a test tells them and
// record every call, as "name path" (with the kind or the save path where
// the operation takes one).

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "IKQDocumentFileOperations.h"

class FakeDocumentFileOperations : public IKQDocumentFileOperations {
public:
    int DoLoadDocument(const std::wstring& path, int& newer) override
    {
        // The flag is written when a newer file is simulated and otherwise left as the caller set
        // it. It is independent of the answer, so a test for a refused file also sets the answer
        // to 0.
        if (m_bLoadFindsNewer) newer = 1;
        return Answer(L"DoLoadDocument", path);
    }
    // Every nonzero answer counts as a renewed document; the default of 0 means that renewing
    // fails.
    bool RenewDocument() override { return Answer(L"RenewDocument", L"") != 0; }
    int TryLoadDocumentByKernel(const std::wstring& path) override { return Answer(L"TryLoadDocumentByKernel", path); }
    int DoImportVozuDevOld(const std::wstring& path) override { return Answer(L"DoImportVozuDevOld", path); }
    int DoImportMindManager(const std::wstring& path) override { return Answer(L"DoImportMindManager", path); }
    int DoImportCorvanProject(const std::wstring& path) override { return Answer(L"DoImportCorvanProject", path); }
    int DoImportWQProject(const std::wstring& path) override { return Answer(L"DoImportWQProject", path); }
    int DoImportMSProject(const std::wstring& path) override { return Answer(L"DoImportMSProject", path); }
    int DoImportOPML(const std::wstring& path) override { return Answer(L"DoImportOPML", path); }
    int DoImportOutline(const std::wstring& path, int kind) override
    {
        return Answer(L"DoImportOutline", path + L" " + std::to_wstring(kind));
    }
    // Not logged, so expected call lists contain the import alone, with this value behind the
    // path.
    int GetImportOutlineType() override { return m_nOutlineKind; }
    int DoSaveDocument(const std::wstring& path, const std::wstring& savePath) override
    {
        // An empty save path still leaves the separating space, so the entry then reads
        // "DoSaveDocument /m/t.wqmt " with a blank at the end.
        return Answer(L"DoSaveDocument", path + L" " + savePath);
    }
    int DoExportMSProject(const std::wstring& path) override { return Answer(L"DoExportMSProject", path); }
    int DoExportOutline(const std::wstring& path) override { return Answer(L"DoExportOutline", path); }
    int SaveRTFOutline(const std::wstring& path) override { return Answer(L"SaveRTFOutline", path); }
    int DoExportWebPage(const std::wstring& path, int kind) override
    {
        return Answer(L"DoExportWebPage", path + L" " + std::to_wstring(kind));
    }
    int DoExportPDF(const std::wstring& path) override { return Answer(L"DoExportPDF", path); }
    int DoExportMSPowerPoint(const std::wstring& path) override { return Answer(L"DoExportMSPowerPoint", path); }
    int DoExportOPML(const std::wstring& path) override { return Answer(L"DoExportOPML", path); }

    // What each operation answers, by name (operations not named answer
    // m_nDefaultAnswer); named operations in m_Throwing throw.
    std::map<std::wstring, int> m_Answers;
    std::vector<std::wstring> m_Throwing;
    // Zero means different things to the two sides: a reader that answers 0 has failed, a writer
    // that answers 0 has succeeded.
    int m_nDefaultAnswer = 0;
    bool m_bLoadFindsNewer = false;
    int m_nOutlineKind = 1;
    std::vector<std::wstring> m_Calls;

private:
    // The call is logged before a throw, so an operation that fails this way still appears in
    // m_Calls and counts towards its size.
    int Answer(const std::wstring& name, const std::wstring& argument)
    {
        m_Calls.push_back(argument.empty() ? name : name + L" " + argument);
        for (const std::wstring& throwing : m_Throwing) {
            if (throwing == name) throw std::runtime_error("the operation failed");
        }
        const auto found = m_Answers.find(name);
        return found != m_Answers.end() ? found->second : m_nDefaultAnswer;
    }
};
