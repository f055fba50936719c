/*
 * Sends the document's outline to the iPod through an exporter made for each call. The choice of
 * outline and the title come from the dialog data, the document from SetDocument, and the script
 * host is passed on to the exporter. A failed write is turned into a reason and shown through the
 * alert.
 */
#include "CKQExport2iPodDlgController.h"

#include "CKQExport2iPodDlgData.h"
#include "IKQIPodExporter.h"

namespace {

constexpr wchar_t const* kNoteScript = L"CopyTextNotes";

}  // namespace

CKQExport2iPodDlgController::CKQExport2iPodDlgController(platform::desktop::ScriptHost& scripts, KQIPodAlert alert)
    : m_scripts(scripts), m_alert(std::move(alert))
{
}

CQKDlgData* CKQExport2iPodDlgController::MakeDlgData() const
{
    return new CKQExport2iPodDlgData();
}

CKQExport2iPodDlgData* CKQExport2iPodDlgController::GetExport2iPodData() const
{
    // Null when no data is set or it is of another dialog's type, so callers must check.
    return dynamic_cast<CKQExport2iPodDlgData*>(GetDlgData());
}

int CKQExport2iPodDlgController::Export2iPod()
{
    CKQExport2iPodDlgData const* data = GetExport2iPodData();
    // Without data or a document nothing is sent and no alert is shown.
    if (data == nullptr || m_document == nullptr)
        return 0;
    auto exporter = IKQIPodExporter::CreateIPodExporter(m_scripts);
    exporter->document = m_document;
    std::wstring const title = data->m_FileName.GetValue();
    // Any form other than kNotesOutline sends the topics.
    bool const sent = data->m_nOutlineForm == CKQExport2iPodDlgData::kNotesOutline ? exporter->WriteNotesOutline(title)
                                                                                   : exporter->WriteTopicsOutline(title);
    if (sent)
        return 1;
    // A hook stopped at its limit did run: saying it is missing would send
    // the user looking for the wrong fault.
    EIPodString const reason = IPodScriptFailure(exporter->GetOutcome());
    // The alert may be empty; then the returned 0 is the one sign of failure.
    if (m_alert)
        m_alert(IPodString(reason, kNoteScript), IPodString(EIPodString::Caption), kAlertOK);
    return 0;
}
