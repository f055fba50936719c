// The document's exports that write every page into one file of another
// format: the text outline, PDF and Microsoft Project XML.

#include "CKQDocument.h"

#include "CKQApplication.h"
#include "CKQDocumentPdfSource.h"
#include "CKQKernelOutlineDocument.h"
#include "CKQOutlineExportDlgData.h"
#include "CKQPdfExporter.h"
#include "CVJFormatManager.h"
#include "CVJImportExport_MSPXML.h"
#include "KQTextOutlineExport.h"

int CKQDocument::DoExportOutline(std::wstring const& path)
{
    if (CKQApplication* application = GetKQApplication())
        return DoExportOutline(path, application->GetOutlineExportData());
    CKQOutlineExportDlgData defaults;
    return DoExportOutline(path, defaults);
}

int CKQDocument::DoExportOutline(std::wstring const& path, CKQOutlineExportDlgData& options)
{
    CKQKernelOutlineDocument pages(m_pKernel.get());
    return KQExportTextOutline(pages, path, options);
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
    if (CVJFormatManager* formats = GetFormatManager()) {
        settings.currencyDigits = formats->GetCurrencyDigits();
        settings.currencySymbol = formats->GetCurrencySymbol();
        settings.currencySymbolPosition = static_cast<int>(formats->GetCostFormat());
    }
    CVJImportExport_MSPXML exchange;
    return exchange.Export(path, m_pKernel.get(), nullptr, settings) ? 0 : 1;
}
