#pragma once
// What opening and saving by format code ask of a document: its native
// reader and writer, the salvage of a damaged native file, and each import
// and export. The document object implements it; the dispatch
// (KQDocumentFormats.h) only chooses among these operations and reads
// their answers.
//
// Readers answer nonzero when the file was read into the document, 0 when
// not. Writers answer 0 when the file was written, nonzero when not. Any
// operation may throw; the dispatch takes an exception as a failure.

#include <string>

class IKQDocumentFileOperations {
public:
    IKQDocumentFileOperations() = default;
    IKQDocumentFileOperations(const IKQDocumentFileOperations&) = delete;
    IKQDocumentFileOperations& operator=(const IKQDocumentFileOperations&) = delete;
    virtual ~IKQDocumentFileOperations() = default;

    // The native reader; sets newer to 1 (and fails) for a file of a later
    // version than the one it writes.
    virtual int DoLoadDocument(const std::wstring& path, int& newer) = 0;
    // Replaces the document object, which a failed native read may have left
    // half filled, by a fresh initialised one; false when none can be made.
    virtual bool RenewDocument() = 0;
    // Reads what it can of a damaged native file into the fresh object.
    virtual int TryLoadDocumentByKernel(const std::wstring& path) = 0;

    virtual int DoImportVozuDevOld(const std::wstring& path) = 0;
    virtual int DoImportMindManager(const std::wstring& path) = 0;
    virtual int DoImportCorvanProject(const std::wstring& path) = 0;
    virtual int DoImportWQProject(const std::wstring& path) = 0;
    virtual int DoImportMSProject(const std::wstring& path) = 0;
    virtual int DoImportOPML(const std::wstring& path) = 0;
    // kind: 0 indented, 1 numbered.
    virtual int DoImportOutline(const std::wstring& path, int kind) = 0;
    // The outline kind the application imports text outlines as.
    virtual int GetImportOutlineType() = 0;

    // savePath: the path the user saves under (empty when unknown), which
    // may differ from path while the platform writes a safe copy first.
    virtual int DoSaveDocument(const std::wstring& path, const std::wstring& savePath) = 0;
    virtual int DoExportMSProject(const std::wstring& path) = 0;
    virtual int DoExportOutline(const std::wstring& path) = 0;
    virtual int SaveRTFOutline(const std::wstring& path) = 0;
    // kind: 0 the image map, 1 the outline.
    virtual int DoExportWebPage(const std::wstring& path, int kind) = 0;
    virtual int DoExportPDF(const std::wstring& path) = 0;
    virtual int DoExportMSPowerPoint(const std::wstring& path) = 0;
    virtual int DoExportOPML(const std::wstring& path) = 0;
};
