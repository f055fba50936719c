/*
 * Passes the update bracket of the grid's objects on to the grid control and finds that control
 * for them. The pointer the control registered itself with comes first; the object manager is
 * asked only while there is none, and without a grid IsUpdating answers false.
 */
#include "CQKGridControlContext.h"

#include "CQKObjectManagerT.h"
#include "IQKGridControlHost.h"
#include "RTTIObject.h"

CQKGridControlContext::CQKGridControlContext(CQKStateUndoManager* undoManager) : m_undoManager(undoManager)
{
    m_flags.Reset();
}

void CQKGridControlContext::BeginUpdate()
{
    if (IQKGridControlHost* grid = GetGridControl())
        grid->BeginGridUpdate();
}

void CQKGridControlContext::EndUpdate()
{
    if (IQKGridControlHost* grid = GetGridControl())
        grid->EndGridUpdate();
}

void CQKGridControlContext::CancelUpdate()
{
    if (IQKGridControlHost* grid = GetGridControl())
        grid->CancelGridUpdate();
}

bool CQKGridControlContext::IsUpdating() const
{
    IQKGridControlHost const* grid = GetGridControl();
    return grid != nullptr && grid->IsGridUpdating();
}

IQKGridControlHost* CQKGridControlContext::GetGridControl() const
{
    if (m_grid != nullptr)
        return m_grid;
    // The result is not kept, so this lookup runs on each call until a grid registers itself.
    auto* objects = GetObjectManager();
    if (objects == nullptr)
        return nullptr;
    return dynamic_cast<IQKGridControlHost*>(objects->GetManagerT(&class_CQKGridControlCustom));
}
