/*
 * Collects pointers to the option data that the wizard writes and the exporters later read. They
 * point into the application and its dialogs, so nothing is copied and both must outlive the
 * result. The four outline and web entries are always set; the other three depend on a registered
 * dialog.
 */
#include "KQExportWizardOptions.h"

#include "CKQApplication.h"
#include "CKQExport2iPodDlgController.h"
#include "CKQExportMap2iPodDlgController.h"
#include "CKQImExportDlgController.h"

namespace {

template <class Controller>
Controller* Registered(CQKDialogFactory& dialogs)
{
    // Each controller class brings its own kDialogID, so the type alone selects the dialog.
    return dynamic_cast<Controller*>(dialogs.GetDlgController(Controller::kDialogID));
}

}  // namespace

KQExportWizard::OptionData ExportWizardOptionData(CKQApplication& application)
{
    CQKDialogFactory& dialogs = application.GetDialogFactory();
    KQExportWizard::OptionData data;
    if (auto* pictures = Registered<CKQImExportDlgController>(dialogs))
        data.image = pictures->GetImExportData();
    data.htmlOutline = &application.GetHtmlOutlineExportData();
    data.htmlMap = &application.GetHtmlMapExportData();
    data.outline = &application.GetOutlineExportData();
    data.rtf = &application.GetRtfOutlineExportData();
    if (auto* map2iPod = Registered<CKQExportMap2iPodDlgController>(dialogs))
        data.map2iPod = map2iPod->GetMap2iPodData();
    if (auto* export2iPod = Registered<CKQExport2iPodDlgController>(dialogs))
        data.export2iPod = export2iPod->GetExport2iPodData();
    return data;
}
