#pragma once
// The selection of one drawing kernel: the selected drawings in the order
// they were selected. Every change of the selection is reported as one
// change-selection event in the draw manager's queue; a transaction makes
// a series of changes one event. The selection is never written and is
// not part of undo.

#include <tuple>

#include "QKDDrawingStorage.h"
#include "QKDManager.h"

class CQKDDrawManager;

class CQKDSelectionManagerProp : public TQKDPropT<CQKDSelectionManagerProp, CQKDObjectProp>,
                                 public CQKDDrawingStorageProp {
public:
    auto Own() const { return std::tie(m_drawings); }
};

class CQKDSelectionManager : public CQKDManager, public CQKDDrawingStorage {
    QK_DECLARE_RTTI(CQKDSelectionManager);

public:
    explicit CQKDSelectionManager(Context* context);
    ~CQKDSelectionManager() override;
    static CQKObjectT<ClassID const*>* Create(Context* context) { return new CQKDSelectionManager(context); }

    bool IsCanSerialize() override { return false; }
    using CQKDManager::Serialize;
    using CQKDDrawingStorage::Serialize;
    void Serialize(CQKArch* /*archive*/) override {}
    CQKStateUndoObjectData* data_x() override { return CQKStateUndoObject::data_x(); }
    CQKStateUndoObjectData const* data_x() const override { return CQKStateUndoObject::data_x(); }
    CQKStateUndoObjectData* CreateDataPrototype() const override { return new CQKDSelectionManagerProp; }
    void DoDelete() override { drClear(false); }
    // Drops drawings that undo or redo took away, silently.
    QKLong OnNotify(CQKBroadcaster const* source, CQKNotification* n) override;

    // Selects; nothing for null or a selected drawing.
    void drAdd(CQKDDrawing* drawing) override;
    // Deselects; false for null or a drawing that is not selected.
    bool drRemove(CQKDDrawing* drawing) override;
    bool drDelete(CQKDDrawing* drawing) override { return drRemove(drawing); }
    void drClear() override { drClear(false); }
    // Deselects all; the flag changes nothing.
    virtual void drClear(bool flag);

    CQKDDrawing* GetLastSelected() const { return m_lastSelected; }
    void SetLastSelected(CQKDDrawing* drawing) { m_lastSelected = drawing; }

    // Transactions nest; the outermost end sends one event, whether or not
    // the selection changed in between.
    void BeginSelectionTransaction() { ++m_transactionDepth; }
    void EndSelectionTransaction();
    // Ends a transaction without the event: the caller reports the change
    // itself, once, when its gesture ends.
    void LeaveSelectionTransaction();
    bool IsInSelectionTransaction() const { return m_transactionDepth > 0; }
    // Counts the changes the selection reported or would have reported had
    // no transaction been open: a caller that batches many changes sends
    // one event at its end only when the count moved.
    unsigned long GetChangeCount() const { return m_changeCount; }
    // One change-selection event, unless a transaction is open or the
    // manager is going.
    void SendEventChangeSelection();

    CQKDDrawManager* GetDrawManager() const;
    void SetDrawManager(CQKDDrawManager* drawManager);

private:
    // Past this many drawings selected or deselected in one transaction the
    // view repaints whole at its end rather than each drawing's area: an
    // undo that selects ten thousand restored topics found each one's area
    // and its children's, and the draw manager folds that many areas into
    // their union anyway.
    static constexpr unsigned kMostRepaintedOneByOne = 256;

    // Repaints a drawing whose selection changed, or counts it in the
    // transaction's whole repaint.
    void RepaintChanged(CQKDDrawing* drawing);
    void TransactionLeft();

    CQKDDrawing* m_lastSelected = nullptr;
    CQKDDrawManager* m_drawManager = nullptr;
    bool m_destroying = false;
    int m_transactionDepth = 0;
    unsigned m_repaintedInTransaction = 0;
    unsigned long m_changeCount = 0;
};
