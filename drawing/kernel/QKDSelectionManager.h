#pragma once
// The selection of one drawing kernel, as far as this library needs it: a
// manager of the store that the draw manager takes with EnableSelection
// and that knows its draw manager. The selection is never written and is
// not part of undo.

#include "QKDManager.h"

class CQKDDrawManager;

class CQKDSelectionManager : public CQKDManager {
    QK_DECLARE_RTTI(CQKDSelectionManager);

public:
    explicit CQKDSelectionManager(Context* context);
    static CQKObjectT<ClassID const*>* Create(Context* context) { return new CQKDSelectionManager(context); }

    bool IsCanSerialize() override { return false; }

    CQKDDrawManager* GetDrawManager() const { return m_drawManager; }
    void SetDrawManager(CQKDDrawManager* drawManager) { m_drawManager = drawManager; }

private:
    CQKDDrawManager* m_drawManager = nullptr;
};
