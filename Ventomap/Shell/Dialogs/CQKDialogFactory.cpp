/*
 * Keeps one controller per dialog ID and passes refresh and disable requests on to each of them.
 */
#include "CQKDialogFactory.h"

#include "CQKDialogController.h"

CQKDialogFactory::CQKDialogFactory() = default;

// Defined here because deleting the controllers needs their complete type, which the header only
// declares.
CQKDialogFactory::~CQKDialogFactory() = default;

CQKDialogController* CQKDialogFactory::GetDlgController(int id)
{
    auto const found = m_controllers.find(id);
    return found != m_controllers.end() ? found->second.get() : nullptr;
}

void CQKDialogFactory::AddDlgController(int id, CQKDialogController* controller)
{
    // Owned from the first line, so an Init that throws still frees the controller. A null
    // controller just removes the ID's entry.
    std::unique_ptr<CQKDialogController> owned(controller);
    m_controllers.erase(id);
    if (!owned)
        return;
    owned->Init();
    m_controllers.emplace(id, std::move(owned));
}

void CQKDialogFactory::DestroyDlgData()
{
    for (auto& [id, controller] : m_controllers)
        controller->DestroyDlgData();
}

void CQKDialogFactory::DisableDialogs()
{
    for (auto& [id, controller] : m_controllers)
        controller->SetNoTarget();
}
