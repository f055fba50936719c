#pragma once
// A plain working set of drawings that an operation builds for itself: not
// undoable, not saved, and it owns none of its drawings.

#include <vector>

#include "IQKDDrawingStorage.h"

class CQKDTemporaryDrawingStorage : public virtual IQKDDrawingStorage {
public:
    unsigned drSize() const override { return static_cast<unsigned>(m_drawings.size()); }
    bool drEmpty() const override { return m_drawings.empty(); }
    CQKDDrawing* drGet(unsigned position) const override;
    int drFind(CQKDDrawing const* drawing) const override;
    void drClear() override { m_drawings.clear(); }
    void drAdd(CQKDDrawing* drawing) override;
    bool drRemove(CQKDDrawing* drawing) override;
    bool drDelete(CQKDDrawing* drawing) override { return drRemove(drawing); }

private:
    std::vector<CQKDDrawingRef> m_drawings;
};
