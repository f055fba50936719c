/*
 * Keeps an ordered list of drawings that takes in no null and no repeat; adding and removing both
 * go through drFind, whose -1 stands for absent and null alike.
 */
#include "QKDTemporaryDrawingStorage.h"

#include "QKDDrawing.h"

CQKDDrawing* CQKDTemporaryDrawingStorage::drGet(unsigned position) const
{
    return position < m_drawings.size() ? m_drawings[position].Get() : nullptr;
}

int CQKDTemporaryDrawingStorage::drFind(CQKDDrawing const* drawing) const
{
    if (drawing == nullptr)
        return -1;
    for (std::size_t n = 0; n < m_drawings.size(); ++n) {
        if (m_drawings[n].Get() == drawing)
            return static_cast<int>(n);
    }
    return -1;
}

void CQKDTemporaryDrawingStorage::drAdd(CQKDDrawing* drawing)
{
    if (drawing != nullptr && drFind(drawing) == -1)
        m_drawings.emplace_back(drawing);
}

bool CQKDTemporaryDrawingStorage::drRemove(CQKDDrawing* drawing)
{
    int const position = drFind(drawing);
    if (position == -1)
        return false;
    // Later entries move down by one, so a loop that removes by position must run backwards.
    m_drawings.erase(m_drawings.begin() + position);
    return true;
}
