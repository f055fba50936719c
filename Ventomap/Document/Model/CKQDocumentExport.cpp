// The document's exports that write every page into one file of another
// format (the text and RTF outlines, OPML, PDF and Microsoft Project XML)
// and its sending by mail.

#include "CKQDocument.h"

#include "CKQApplication.h"
#include "CKQDocumentPdfSource.h"
#include "CKQKernelOutlineDocument.h"
#include "CKQOPMLExport.h"
#include "CKQOPMLTree.h"
#include "CKQOutlineExportDlgData.h"
#include "CKQPdfExporter.h"
#include "CKQRtfOutlineExport.h"
#include "CVJFormatManager.h"
#include "CVJImportExport_MSPXML.h"
#include "FileSystemPath.h"
#include "KQMailArchive.h"
#include "KQOPMLFile.h"
#include "KQTextOutlineExport.h"

// Returns whatever KQExportTextOutline reports, whereas the PDF, Project and OPML exports below
// turn a bool into 0 for success and 1 for failure.
int CKQDocument::DoExportOutline(std::wstring const& path)
{
    if (CKQApplication* application = GetKQApplication())
        return DoExportOutline(path, application->GetOutlineExportData());
    // The options parameter is a non-const reference, which a temporary cannot bind to, so the
    // defaults need a named object here; SaveRTFOutline takes a const reference and can pass a
    // temporary.
    CKQOutlineExportDlgData defaults;
    return DoExportOutline(path, defaults);
}

int CKQDocument::DoExportOutline(std::wstring const& path, CKQOutlineExportDlgData& options)
{
    CKQKernelOutlineDocument pages(m_pKernel.get());
    return KQExportTextOutline(pages, path, options);
}

int CKQDocument::SaveRTFOutline(std::wstring const& path)
{
    if (CKQApplication* application = GetKQApplication())
        return SaveRTFOutline(path, application->GetRtfOutlineExportData());
    return SaveRTFOutline(path, CKQOutlineExportDlgData());
}

int CKQDocument::SaveRTFOutline(std::wstring const& path, CKQOutlineExportDlgData const& options)
{
    CKQKernelOutlineDocument pages(m_pKernel.get());
    return CKQRtfOutlineExport::Export(pages, path, options);
}

// Changes the application's shared RTF options, which the path-only SaveRTFOutline reads later, so
// it has to run before that call. Without an application it does nothing, and the save falls back
// to default options.
void CKQDocument::PrepareRTFOutline()
{
    if (CKQApplication* application = GetKQApplication()) {
        application->GetRtfOutlineExportData().SetRTFPresence(1);
        application->GetRtfOutlineExportData().SetUseIndents(0);
    }
}

int CKQDocument::DoExportPDF(std::wstring const& path)
{
    CKQDocumentPdfSource source(*this);
    CKQPdfExporter exporter(&source);
    return exporter.ExportTo(path) ? 0 : 1;
}

int CKQDocument::DoExportMSProject(std::wstring const& path)
{
    SMSPXmlExportSettings settings;
    // Without a format manager the currency fields keep the values that the settings object starts
    // with.
    if (CVJFormatManager* formats = GetFormatManager()) {
        settings.currencyDigits = formats->GetCurrencyDigits();
        settings.currencySymbol = formats->GetCurrencySymbol();
        settings.currencySymbolPosition = static_cast<int>(formats->GetCostFormat());
    }
    CVJImportExport_MSPXML exchange;
    return exchange.Export(path, m_pKernel.get(), nullptr, settings) ? 0 : 1;
}

int CKQDocument::DoExportOPML(std::wstring const& path)
{
    constexpr int kTitleProperty = 288;
    constexpr int kAuthorProperty = 290;
    // One tree gathers the title, the owner and then each page in iterator order; the file is
    // written once, after the last page has been added.
    CKQOPMLTree tree;
    tree.title = GetTextProperty(kTitleProperty);
    tree.ownerName = GetTextProperty(kAuthorProperty);
    CKQKernelOutlineDocument pages(m_pKernel.get());
    CKQOPMLExport exporter;
    for (auto page = pages.CreatePageIterator(); !page.IsEnd(); ++page)
        exporter.AddPage(*page, tree);
    return KQWriteOPMLFile(path, tree) ? 0 : 1;
}

int CKQDocument::SendViaEmail(std::wstring const& folder, std::wstring const& fileName, IKQMailClient* client)
{
    // The conversion can yield no path. In that case nothing is handed to the mail client and the
    // result is -1; otherwise it is the result of KQSendFileByMail.
    std::optional<std::string> const file = platform::filesystem::ToFileSystem(folder + L"/" + fileName);
    return file ? KQSendFileByMail(*file, GetDocumentTitle(), client) : -1;
}
