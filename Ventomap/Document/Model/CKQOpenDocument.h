#pragma once
// One open map document as opening and saving by format code see it: the
// document object, replaced by a fresh one for the salvage of a damaged
// native file, and why its last read or write failed. It needs no window,
// so a document can be converted from one format into another headless.
//
// The native reader and writer, the salvage of a damaged native file, the
// planner's project documents, the text outline and OPML (read and
// written), the RTF outline, the PDF, web and slide exports and the
// foreign maps read by the companion libraries are the document object's;
// the other formats answer failure until they exist, each with its reason.

#include <functional>
#include <memory>
#include <string>

#include "IKQDocumentFileOperations.h"

class CKQDocument;
class IQKDocumentController;

class CKQOpenDocument : public IKQDocumentFileOperations {
public:
    // Makes the platform controller of each document object this one makes
    // (the first and the fresh one of a salvage); the document owns it.
    using ControllerMaker = std::function<IQKDocumentController*()>;

    // Starts with a fresh initialised document object, with a controller
    // from the maker when there is one.
    explicit CKQOpenDocument(ControllerMaker makeController = {});
    ~CKQOpenDocument() override;

    // Never null.
    CKQDocument& GetDocument() const { return *m_pDocument; }
    // Why the last operation that failed did; empty after a success.
    std::wstring const& GetLastError() const { return m_strLastError; }

    int DoLoadDocument(const std::wstring& path, int& newer) override;
    bool RenewDocument() override;
    int TryLoadDocumentByKernel(const std::wstring& path) override;

    int DoImportVozuDevOld(const std::wstring& path) override;
    int DoImportMindManager(const std::wstring& path) override;
    int DoImportCorvanProject(const std::wstring& path) override;
    int DoImportWQProject(const std::wstring& path) override;
    int DoImportMSProject(const std::wstring& path) override;
    int DoImportOPML(const std::wstring& path) override;
    int DoImportOutline(const std::wstring& path, int kind) override;
    int GetImportOutlineType() override;

    int DoSaveDocument(const std::wstring& path, const std::wstring& savePath) override;
    int DoExportMSProject(const std::wstring& path) override;
    int DoExportOutline(const std::wstring& path) override;
    int SaveRTFOutline(const std::wstring& path) override;
    int DoExportWebPage(const std::wstring& path, int kind) override;
    int DoExportPDF(const std::wstring& path) override;
    int DoExportMSPowerPoint(const std::wstring& path) override;
    int DoExportOPML(const std::wstring& path) override;

private:
    // A reader's answer (nonzero read), noting the reason of a failure.
    int Read(int result, std::wstring const& failure);
    // A writer's answer (0 written), noting the reason of a failure.
    int Written(int result, std::wstring const& failure);
    int NotReadable();
    // A reader of the kernel alone (a project document, a salvage): a
    // failure leaves a fresh document and the reader's reason.
    int ReadKernelAlone(std::function<int()> const& read);

    ControllerMaker m_makeController;
    std::unique_ptr<CKQDocument> m_pDocument;
    std::wstring m_strLastError;
    // Why the last native read failed: the salvage that follows it answers
    // with that reason for a file that was no damaged map to begin with.
    int m_nLastLoadError = 0;
};
