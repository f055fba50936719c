#include "CQKBaseValueState.h"

#include "CQKValueStateManager.h"

CQKBaseValueState::CQKBaseValueState(QKLong fieldID) : m_FieldID(fieldID)
{
    ChangeManager(CQKValueStateManager::GetCurrent());
}

// Leaving the list keeps the manager safe to ask after a field is gone.
CQKBaseValueState::~CQKBaseValueState() { ChangeManager(nullptr); }

void CQKBaseValueState::ChangeManager(CQKValueStateManager* manager)
{
    if (manager == m_pManager) return;
    if (m_pManager != nullptr) m_pManager->Unregister(this);
    m_pManager = manager;
    if (m_pManager != nullptr) m_pManager->Register(this);
}

void CQKBaseValueState::Broadcast()
{
    if (m_pManager != nullptr) m_pManager->DoBroadcast(this, m_FieldID);
}
