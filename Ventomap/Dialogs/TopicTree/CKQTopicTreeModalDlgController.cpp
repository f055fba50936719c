#include "CKQTopicTreeModalDlgController.h"

#include "CKQHyperLinkDlgController.h"
#include "CKQHyperLinkDlgData.h"
#include "CKQTopicTreeModalDlgData.h"
#include "CQKDialog.h"
#include "CQKDialogFactory.h"
#include "IKQAppFunctions.h"
#include "IKQPageDocument.h"
#include "IQKKernel.h"
#include "KJProjectManager.h"

void CKQTopicTreeModalDlgController::Init()
{
    CQKDialogController::Init();
    if (CQKDlgData* data = GetDlgData())
        data->SetListener(this);
}

CQKDlgData* CKQTopicTreeModalDlgController::MakeDlgData() const
{
    return new CKQTopicTreeModalDlgData;
}

CKQTopicTreeModalDlgData* CKQTopicTreeModalDlgController::GetTopicTreeData() const
{
    return dynamic_cast<CKQTopicTreeModalDlgData*>(GetDlgData());
}

void CKQTopicTreeModalDlgController::OnChangeValueState(CQKBaseValueState* /*state*/, QKLong fieldID)
{
    CKQTopicTreeModalDlgData* data = GetTopicTreeData();
    if (fieldID != CKQTopicTreeModalDlgData::kResult || data == nullptr ||
        data->m_Result != CKQTopicTreeModalDlgData::kOK || m_pDocument == nullptr)
        return;
    CQKDialogFactory* dialogs = m_pDocument->GetDialogFactory();
    auto* hyperlink = dialogs != nullptr ? dynamic_cast<CKQHyperLinkDlgController*>(
                                               dialogs->GetDlgController(CKQHyperLinkDlgController::kDialogID))
                                         : nullptr;
    CKQHyperLinkDlgData* link = hyperlink != nullptr ? hyperlink->GetHyperLinkData() : nullptr;
    if (link == nullptr)
        return;
    IQKKernel* kernel = m_pDocument->GetKernel();
    auto* pages = kernel != nullptr ? kernel->GetObjectManager()->GetManager<CKJProjectManager>() : nullptr;
    int const id = data->GetTopicID();
    // The hyperlink dialog applies each of these as the user's own change.
    bool const wasEnabled = hyperlink->IsEnabled();
    hyperlink->SetEnabled(true);
    link->SetLinkType(kHyperLinkTypeTopic, eValueStateKeep);
    link->SetTopicID(id, eValueStateKeep);
    link->SetTopicPath(IKQAppFunctions::BuildTopicPath(id, pages), eValueStateKeep);
    hyperlink->SetEnabled(wasEnabled);
    if (CQKDialog* dialog = hyperlink->GetDialog())
        dialog->DlgData2Controls();
}
