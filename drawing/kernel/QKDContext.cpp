#include "QKDContext.h"

#include "CQKObjectManagerT.h"
#include "QKDDrawManager.h"

CQKDDrawManager* CQKDContext::GetDrawManager() const
{
    auto* objects = GetObjectManager();
    if (objects == nullptr)
        return nullptr;
    return dynamic_cast<CQKDDrawManager*>(objects->GetManagerT(&class_CQKDDrawManager));
}

void CQKDContext::BeginUpdate()
{
    if (CQKUpdaterBase* bracket = GetDrawManager())
        bracket->BeginUpdate();
}

void CQKDContext::EndUpdate()
{
    if (CQKUpdaterBase* bracket = GetDrawManager())
        bracket->EndUpdate();
}

void CQKDContext::CancelUpdate()
{
    if (CQKUpdaterBase* bracket = GetDrawManager())
        bracket->CancelUpdate();
}

bool CQKDContext::IsUpdating() const
{
    CQKUpdaterBase const* bracket = GetDrawManager();
    return bracket != nullptr && (bracket->GetUpdateDepth() > 0 || bracket->IsUpdateClosing());
}
