/*
 * Keeps the value-state fields that belong to one manager and passes their changes to a listener
 * when one is set and enabled. Managers enter a shared list on construction and leave it on
 * destruction, so the newest one still alive is the current one. Fields and manager point at each
 * other, which is why the destructor also clears the fields' side.
 */
#include "CQKValueStateManager.h"

#include <algorithm>

namespace {

// Managers alive, in the order of construction: fields join the last one.
std::vector<CQKValueStateManager*>& AliveManagers()
{
    static std::vector<CQKValueStateManager*> managers;
    return managers;
}

}  // namespace

CQKValueStateManager* CQKValueStateManager::GetCurrent()
{
    const auto& managers = AliveManagers();
    return managers.empty() ? nullptr : managers.back();
}

CQKValueStateManager::CQKValueStateManager() { AliveManagers().push_back(this); }

CQKValueStateManager::~CQKValueStateManager()
{
    // Fields that outlive their manager keep no pointer to it.
    for (CQKBaseValueState* state : m_States) state->m_pManager = nullptr;
    // Erased by value, not popped, so managers may be destroyed in any order.
    std::erase(AliveManagers(), this);
}

void CQKValueStateManager::DoBroadcast(CQKBaseValueState* state, QKLong fieldID)
{
    if (m_pListener != nullptr && m_pListener->IsEnabled()) m_pListener->OnChangeValueState(state, fieldID);
}

bool CQKValueStateManager::SetValueState(QKLong fieldID, EValueState state)
{
    // The first field with the ID wins; another one registered under the same ID is left as it is.
    for (CQKBaseValueState* valueState : m_States) {
        if (valueState->GetFieldID() == fieldID) {
            valueState->SetState(state);
            return true;
        }
    }
    return false;
}

bool CQKValueStateManager::IsUpdated() const
{
    return std::any_of(m_States.begin(), m_States.end(),
                       [](const CQKBaseValueState* s) { return s->GetState() == eValueStateUpdated; });
}

void CQKValueStateManager::ResetUpdated()
{
    for (CQKBaseValueState* state : m_States) state->SetState(eValueStateUnchanged);
}

void CQKValueStateManager::Register(CQKBaseValueState* state) { m_States.push_back(state); }

void CQKValueStateManager::Unregister(CQKBaseValueState* state) { std::erase(m_States, state); }
