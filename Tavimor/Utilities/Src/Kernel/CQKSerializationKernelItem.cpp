#include "CQKSerializationKernelItem.h"

#include "CQKArch.h"
#include "CQKKernel.h"
#include "CQKObjectManager_RTTITyped.h"
#include "CQKStateUndoManager.h"
#include "IQKSerializationManager.h"

void CQKSerializationKernelItem::Serialize(CQKArch* archive)
{
    CQKObjectManager_RTTITyped* objects = m_pKernel->GetObjectManager();
    CQKStateUndoManager* undo = m_pKernel->GetUndoManager();
    if (archive->IsStoring()) {
        if (IQKSerializationManager* manager = GetSerializationManager())
            objects->SetWriteVersion(manager->GetWriteVersion());
        objects->Serialize(archive);
        *archive << static_cast<QKLong>(undo->GetDepth());
        return;
    }
    // A failed read leaves the archive's error set for the loader; the depth
    // after it would be read from the wrong place.
    if (!objects->Serialize(archive) || archive->HasError())
        return;
    QKLong depth = 0;
    *archive >> depth;
    if (!archive->HasError() && depth >= 0)
        undo->SetDepth(static_cast<QKULong>(depth));
}

void CQKSerializationKernelItem::AfterSerialize(CQKArch* archive)
{
    m_pKernel->GetObjectManager()->AfterSerialize(archive);
}
