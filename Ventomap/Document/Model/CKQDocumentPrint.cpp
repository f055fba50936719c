/*
 * Passes the print calls to the document's one printer object, which GetPrinter binds again to the
 * current kernel and views each time, before any call reaches it.
 */
#include "CKQDocument.h"
#include "CQKKernel.h"

CKQDocumentPrinter& CKQDocument::GetPrinter()
{
    m_printer.Bind(m_pKernel.get(), m_pViews.get());
    return m_printer;
}

void CKQDocument::SetPrintMode(int mode)
{
    GetPrinter().SetPrintMode(mode);
}

void CKQDocument::OnGetMaxPages(int& count)
{
    GetPrinter().OnGetMaxPages(count);
}

void CKQDocument::OnGetPreviewStartPage(int& page)
{
    GetPrinter().OnGetPreviewStartPage(page);
}

void CKQDocument::OnPrint(QKLong page, IGYGraphics* graphics)
{
    GetPrinter().OnPrint(page, graphics);
}
