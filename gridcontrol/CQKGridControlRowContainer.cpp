/*
 * Keeps both ends of the link between a container and its row: the container holds the reference
 * and the row points back. SetRow changes both ends together. On loading, SerializeRow must run
 * first, and UpdateRowAfterLoading then completes the link.
 */
#include "CQKGridControlRowContainer.h"

#include "CQKArch.h"
#include "CQKGridControlRow.h"
#include "CQKObjectManagerT.h"

QK_IMPLEMENT_RTTI(CQKGridControlRowContainer, RTTIObject)

void CQKGridControlRowContainer::SetRow(CQKGridControlRow* row)
{
    // A row that has already moved to another container keeps its link there, because the link is
    // cleared only while it still names this container.
    if (CQKGridControlRow* old = m_row.Get(); old != nullptr && old->GetContainer() == this)
        old->SetContainer(nullptr);
    m_row = TQKGridRef<CQKGridControlRow>(row);
    if (row != nullptr)
        row->SetContainer(this);
}

void CQKGridControlRowContainer::SerializeRow(CQKArch* archive, CQKObjectManagerT<ClassID const*>* objects)
{
    if (archive->IsStoring()) {
        if (objects != nullptr)
            objects->_WriteObjectPtr(archive, m_row);
        else
            *archive << static_cast<QKLong>(-1);
    } else if (objects != nullptr) {
        objects->_ReadObjectPtr(archive, m_row, true);
    }
}

void CQKGridControlRowContainer::UpdateRowAfterLoading()
{
    CQKGridControlRow* row = m_row.Get();
    if (row == nullptr) {
        m_row.Reset();
        return;
    }
    // The link back is set before the row attaches itself, so the container is already known
    // during that step.
    row->SetContainer(this);
    row->AttachAfterLoading();
}

void CQKGridControlRowContainer::DeleteRow()
{
    if (CQKGridControlRow* row = m_row.Get(); row != nullptr && !row->IsDelete())
        row->Delete();
}

CQKGridControlRow* CQKGridControlRowContainer::GetRow() const
{
    return m_row.Get();
}
