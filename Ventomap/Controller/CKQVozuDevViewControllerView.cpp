// The page's view commands that reach beyond the map: the central topic's
// task, the sticky (automatic placement) mode, and the find, spelling and
// user-dictionary dialogs of the application opened for the page.

#include "CKQVozuDevViewController.h"

#include "CKQFindDlgController.h"
#include "CKQSpellCheckDlgController.h"
#include "CKQVozuDevDrawManager.h"
#include "CQKDialogFactory.h"
#include "IKQBranch.h"
#include "IKQBranchPos.h"
#include "IKQPageDocument.h"
#include "KQBranchManager.h"
#include "QKDActiveZone.h"
#include "QKDDrawing.h"
#include "IKQTopicDrawing.h"
#include "QKDEditTextActiveZone.h"

// The page's topics in tree order, shared with the preset code.
namespace controller_styles {
std::vector<IKQBranchPos*> PageTopics(IKJProject* page, CKQBranchManager* branches);
}  // namespace controller_styles

IKJTask* CKQVozuDevViewController::GetMainIdeaTask() const
{
    IKQBranchPos* central = GetCentralTopic();
    IKQBranch* branch = central != nullptr ? central->GetBranch() : nullptr;
    return branch != nullptr ? branch->GetTask() : nullptr;
}

bool CKQVozuDevViewController::OnUpdateStickyMode() const
{
    CKQBranchManager* branches = GetBranchManager();
    return branches != nullptr && branches->IsAutomaticReposition();
}

void CKQVozuDevViewController::OnChangeStickyMode()
{
    CKQBranchManager* branches = GetBranchManager();
    if (branches == nullptr)
        return;
    if (branches->IsAutomaticReposition())
        branches->SetHandleReposition();
    else
        branches->SetAutomaticReposition();
    // The mode is saved with the document: closing it now asks to save.
    if (IKQPageDocument* document = GetKQDoc())
        document->SetModified(true);
}

void CKQVozuDevViewController::OnSpelling()
{
    CQKDialogFactory* factory = GetDialogFactory();
    auto* dialog = factory != nullptr ? dynamic_cast<CKQSpellCheckDlgController*>(
                                            factory->GetDlgController(CKQSpellCheckDlgController::kDialogID))
                                      : nullptr;
    if (dialog == nullptr)
        return;
    std::vector<CQKDActiveZone*> zones;
    std::vector<IKQBranch*> topics;
    CKQVozuDevDrawManager* map = GetVozuDevDrawManager();
    if (CQKDActiveZone* edited = map != nullptr && map->GetActiveInplaceEdit() != nullptr ? map->GetActiveTextZone()
                                                                                           : nullptr) {
        // The edited text is checked as it stands now.
        map->PostEdit();
        zones.push_back(edited);
    } else {
        // Tree order: the order the user reads the map in.
        for (IKQBranchPos* position : controller_styles::PageTopics(GetProject(), GetBranchManager())) {
            auto* drawing = dynamic_cast<CQKDDrawing*>(GetTopicDrawing(position));
            CQKDActiveZone* zone =
                drawing != nullptr ? drawing->azFindByClassID(&class_CQKDEditTextActiveZone) : nullptr;
            if (zone == nullptr || position->GetBranch() == nullptr)
                continue;
            zones.push_back(zone);
            topics.push_back(position->GetBranch());
        }
    }
    dialog->SetCheckData(std::move(zones), std::move(topics), this);
    dialog->Show();
}

void CKQVozuDevViewController::OnUserDictionary()
{
    CQKDialogFactory* factory = GetDialogFactory();
    if (CQKDialogController* dialog = factory != nullptr ? factory->GetDlgController(
                                                               CKQSpellCheckDlgController::kUserDictionaryDialogID)
                                                         : nullptr)
        dialog->Show();
}

void CKQVozuDevViewController::OnFindReplace()
{
    CQKDialogFactory* factory = GetDialogFactory();
    auto* dialog = factory != nullptr ? dynamic_cast<CKQFindDlgController*>(
                                            factory->GetDlgController(CKQFindDlgController::kDialogID))
                                      : nullptr;
    if (dialog != nullptr && dialog->PrepareFindReplace(this, GetKQDoc(), GetProject()))
        dialog->Show();
}
