/*
 * Puts the sort controller into a private factory, builds the sheet on that factory and runs it
 * for a page through the controller.
 */
#include "KQSortTopicsSheet.h"

#include "CKQSortDlgController.h"
#include "KQDlgSortTopic.h"

KQSortTopicsSheet::KQSortTopicsSheet(Gtk::Window& owner, std::function<void()> help)
{
    // Registered before the sheet is made, because the sheet binds to a controller from this
    // factory.
    m_dialogs.AddDlgController(CKQSortDlgController::kDialogID, new CKQSortDlgController);
    m_sheet = std::make_unique<KQDlgSortTopic>(m_dialogs, owner, std::move(help));
}

KQSortTopicsSheet::~KQSortTopicsSheet()
{
    // The sheet unbinds from its controller before the factory deletes it.
    m_sheet.reset();
}

void KQSortTopicsSheet::Run(CKQVozuDevViewController* page)
{
    auto* controller =
        dynamic_cast<CKQSortDlgController*>(m_dialogs.GetDlgController(CKQSortDlgController::kDialogID));
    // Without a page there is nothing to sort, and no sheet opens.
    if (controller != nullptr && page != nullptr)
        controller->RunSheet(page);
}
