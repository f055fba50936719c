/*
 * Sets up the object system of one tree grid and fills its default style. The constructor opens an
 * undo group and registers the style manager; InitGridKernel then registers the grid, adds the
 * attributes from the default table and closes that group. The two calls belong together: until
 * InitGridKernel has run, the group stays open on the undo manager.
 */
#include "CQKGridKernel.h"

#include "CQKGridControlContext.h"
#include "CQKGridControlStyle.h"
#include "CQKGridControlStyleAttribColor.h"
#include "CQKGridControlStyleAttribVariant.h"
#include "CQKGridControlStyleManager.h"
#include "CQKStateUndoManager.h"
#include "IQKGridControlHost.h"
#include "QKGridDefaultAttributes.h"

CQKGridKernel::CQKGridKernel(CQKStateUndoManager* undoManager)
    : m_undoManager(undoManager != nullptr ? undoManager : new CQKStateUndoManager),
      m_borrowedUndo(undoManager != nullptr ? 1 : 0)
{
    // Made in the body because m_context is declared before m_undoManager: an initialiser for it
    // would read the pointer before it is set.
    m_context = std::make_unique<CQKGridControlContext>(m_undoManager);
    m_objects = std::make_unique<CQKObjectManager_RTTIObject>();
    m_objects->SetContextT(m_context.get());
    m_objects->SetWriteVersion(kWriteVersion);
    // InitGridKernel closes it: the set-up is one group that is then forgotten.
    m_undoManager->BeginGroup(nullptr);
    m_objects->RegisterManagerT(&class_CQKGridControlStyleManager, &QKGridFactory<CQKGridControlStyleManager>);
}

CQKGridKernel::~CQKGridKernel()
{
    // Reset by hand, since members are otherwise destroyed only after this body, when an undo
    // manager the kernel owns is already deleted.
    m_objects.reset();
    m_context.reset();
    if (!m_borrowedUndo)
        delete m_undoManager;
}

bool CQKGridKernel::RegisterGrid()
{
    return false;
}

IQKGridControlHost* CQKGridKernel::GetGrid() const
{
    // The cast gives null for a missing manager as well as for one that is no grid host, so
    // callers test the result.
    return dynamic_cast<IQKGridControlHost*>(m_objects->GetManagerT(&class_CQKGridControl));
}

CQKGridControlStyleManager* CQKGridKernel::GetStyleManager() const
{
    return dynamic_cast<CQKGridControlStyleManager*>(m_objects->GetManagerT(&class_CQKGridControlStyleManager));
}

void CQKGridKernel::InitGridKernel()
{
    // Called here and not in the constructor, where a derived class's override would not be
    // reached. It precedes GetGrid so that a grid registered by an override is found and brackets
    // the attribute changes.
    RegisterGrid();
    IQKGridControlHost* grid = GetGrid();
    if (grid != nullptr)
        grid->BeginGridUpdate();
    AddDefaultAttributes();
    if (grid != nullptr)
        grid->EndGridUpdate();
    m_undoManager->EndGroup();
    // An undo manager of the kernel's owner keeps the owner's history.
    if (!m_borrowedUndo)
        m_undoManager->ClearAll();
}

void CQKGridKernel::AddDefaultAttributes()
{
    CQKGridControlStyleManager* manager = GetStyleManager();
    CQKGridControlStyle* style = manager != nullptr ? manager->GetDefaultStyle() : nullptr;
    if (style == nullptr)
        return;
    for (SQKGridDefaultAttribute const& entry : QKGridDefaultAttributes()) {
        auto const id = static_cast<EQKDStyleAttribID>(entry.id);
        if (entry.IsColor()) {
            if (auto* colour = dynamic_cast<CQKGridControlStyleAttribColor*>(
                    style->AddAttribIn(id, &class_CQKGridControlStyleAttribColor)))
                colour->SetValue(entry.GetColor());
            continue;
        }
        // A failed cast skips this entry alone; the remaining attributes are still added.
        auto* variant = dynamic_cast<CQKGridControlStyleAttribVariant*>(
            style->AddAttribIn(id, &class_CQKGridControlStyleAttribVariant));
        if (variant == nullptr)
            continue;
        // The table keeps both number kinds as double, so the kind decides the type passed on: ID
        // 14 holds 8.0 and is set as the int 8, ID 12 as the double 1.57.
        switch (entry.kind) {
        case SQKGridDefaultAttribute::kInt: variant->SetValue(static_cast<int>(entry.number)); break;
        case SQKGridDefaultAttribute::kDouble: variant->SetValue(entry.number); break;
        case SQKGridDefaultAttribute::kText: variant->SetValue(entry.text); break;
        // Equal to the empty variant read as a number, so it stays empty.
        case SQKGridDefaultAttribute::kEmpty: variant->SetValue(0); break;
        case SQKGridDefaultAttribute::kColor: break;
        }
    }
}
