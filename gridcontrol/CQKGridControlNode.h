#pragma once
// One node of the grid's tree, one row per node. The node answers questions
// about the tree; structural changes go to the tree grid control, which
// creates, deletes and moves nodes with their rows and keeps its row order
// in step. Walks of the tree use explicit stacks and visit a node once, so
// a damaged store can make them neither deep nor endless.

#include <vector>

#include "CQKGridControlNodeProp.h"
#include "CQKGridControlObject.h"
#include "CQKGridControlRowContainer.h"

class CQKGridControlNode : public CQKGridControlObject, public CQKGridControlRowContainer {
    QK_DECLARE_RTTI(CQKGridControlNode);

public:
    explicit CQKGridControlNode(CQKContextT<ClassID const*>* context) : CQKGridControlObject(context) {}

    void Serialize(CQKArch* archive) override;
    using RTTIObject::Serialize;
    CQKStateUndoObjectData* CreateDataPrototype() const override { return new CQKGridControlNodeProp; }
    void DoDelete() override;
    void AfterCreate() override {}
    void BeforeDestroy() override {}

    CQKGridControlNode* GetParent() const;
    CQKGridControlNode* GetSubItem(int index) const;
    int GetSubItemCount() const;
    int GetIndex() const;
    int GetLevel() const;
    bool IsParent(CQKGridControlNode const* node) const;
    bool GetDisableAutonumeration() const { return m_noNumbering != 0; }
    void SetDisableAutonumeration(bool disable) { m_noNumbering = disable ? 1 : 0; }
    bool IsSubItemsShown() const { return m_expanded != 0; }
    IQKGridControlHost* GetGridControl() const { return GetGridHost(); }

    void SetParent(CQKGridControlNode* parent);
    void DelSubItem(CQKGridControlNode* node);
    // The whole subtree under this node goes, each node's sub-items from
    // the last to the first.
    void DelAllSubItems();

    // Forwarded to the tree grid control; nothing without one.
    CQKGridControlNode* AddSubItem(int index);
    void DelSubItem(int index);
    void SetTreePos(CQKGridControlNode* parent, int index);
    void ShowSubItems(bool show);

    // The model steps of the grid's tree operations.
    void InsertSubItem(CQKGridControlNode* node, int index);
    CQKGridControlNode* RemoveSubItemAt(int index);
    void SetSubItemsShown(bool shown) { m_expanded = shown ? 1 : 0; }

    // After a page was read, from the root: keeps the tree that the root
    // reaches (a node's first place wins; unbound entries and a row that an
    // earlier node holds are dropped), sets every parent to the node that
    // lists it, and attaches every row.
    virtual void UpdateRowAfterLoading();

private:
    QKULong m_expanded = 1;
    QKULong m_noNumbering = 0;
    // Where GetIndex last found the node, checked before it is trusted: an
    // outline that reads the places of thousands of new rows need not
    // search their parent's list each time.
    mutable int m_indexHint = -1;
};
