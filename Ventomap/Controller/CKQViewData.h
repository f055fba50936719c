#pragma once
// The three objects that show one page: its controller, its map draw
// kernel and its outline grid kernel. The triple is undoable only in its
// existence: a deleted page's triple stays alive for undo, and goes with
// its two kernels and its controller when the history drops it.

#include <tuple>

#include "CQKStateUndoObject.h"

class CKQGridKernel;
class CKQVozuDevDrawKernel;
class CKQVozuDevViewController;
class IKQViewDataListener;

class CKQViewDataProp : public CQKStateUndoObjectDataT<CKQViewDataProp> {
public:
    auto Fields() const { return std::tie(); }
};

class CKQViewData : public CQKStateUndoObject {
public:
    // Takes the three; the controller is told of its owner.
    CKQViewData(int page, CKQVozuDevViewController* controller, CKQGridKernel* gridKernel,
                CKQVozuDevDrawKernel* drawKernel, CQKStateUndoManager* undoManager);
    ~CKQViewData() override;

    CQKStateUndoObjectData* CreateDataPrototype() const override { return new CKQViewDataProp; }
    void DoDelete() override;
    void OnUndoRedo(EQKUndoObjectEventType type) override;

    int GetPage() const { return m_nPage; }
    CKQVozuDevViewController* GetController() const { return m_pController; }
    CKQGridKernel* GetGridKernel() const { return m_pGridKernel; }
    CKQVozuDevDrawKernel* GetDrawKernel() const { return m_pDrawKernel; }
    void SetListener(IKQViewDataListener* listener) { m_pListener = listener; }
    // The controller went before its triple (the undo history dropped it).
    void ForgetController() { m_pController = nullptr; }

private:
    CKQVozuDevViewController* m_pController;
    CKQGridKernel* m_pGridKernel;
    CKQVozuDevDrawKernel* m_pDrawKernel;
    IKQViewDataListener* m_pListener = nullptr;
    int m_nPage;
};
