#pragma once
// The tree grid: the grid view with a tree of nodes, one row per node. The
// tree orders the rows (depth first), decides which are shown (a collapsed
// node hides its subtree) and indents the tree column. A comparator that
// the owner supplies may sort and filter the rows instead; while it does,
// every row shows, in its order, and the tree column has no buttons.

#include <vector>

#include "CQKGridControlCustom.h"
#include "CQKGridControlProp.h"
#include "CQKGridControlRoot.h"

extern template class CQKObjectPtrT<CQKGridControlRoot, ClassID const*>;

class CQKGridControl : public CQKGridControlCustom {
    QK_DECLARE_RTTI(CQKGridControl);

public:
    explicit CQKGridControl(CQKContextT<ClassID const*>* context) : CQKGridControlCustom(context) {}
    ~CQKGridControl() override = default;
    static CQKObjectT<ClassID const*>* Create(CQKContextT<ClassID const*>* context) { return new CQKGridControl(context); }

    CQKStateUndoObjectData* CreateDataPrototype() const override { return new CQKGridControlProp; }
    CQKGridControlProp const& GetTreeData() const { return Read<CQKGridControlProp>(); }
    // The view's part, then the root, the tree column and the tree switch.
    void Serialize(CQKArch* archive) override;
    using RTTIObject::Serialize;
    void GetObjectCreatePtrList(FactoryMap& factories) override;
    void InitManager() override;
    // Binds the tree and the header row, gives every row a cell per column
    // and rebuilds both caches.
    void AfterLoading() override;
    void BeforeLoading() override;
    void DoDelete() override;

    // --- Switches ---
    void SetTreeSupport(bool on);
    bool IsTreeSupport() const;
    bool IsFiltering() const;
    bool IsSorting() const;
    void SetControlCol(int column);
    int GetControlCol() const { return static_cast<int>(GetTreeData().controlColumn); }
    double GetTextOffsetByLevel(int level) const { return static_cast<double>(level * m_nLevelIndent); }

    // --- Nodes and rows ---
    CQKGridControlRoot* GetRoot() const { return m_root.Get(); }
    CQKGridControlNode* GetNode(CQKGridControlRow* row) const;
    CQKGridControlNode* GetNode(int index, bool view) const;
    CQKGridControlNode* GetNodeForIndex(int viewIndex, double* top) const;
    CQKGridControlNode* GetNodeForPosition(double y, int* viewIndex) const;
    CQKGridControlRow* GetViewRow(int viewIndex) const override { return GetRowForViewIndex(viewIndex); }

    // --- The tree operations (each one bracket) ---
    CQKGridControlNode* AddSubItem(CQKGridControlNode* parent, int index) override;
    // The sub-item goes with its whole subtree.
    void DelSubItem(CQKGridControlNode* parent, int index) override;
    // Refused when the parent is the node or lies in its subtree.
    void SetTreePos(CQKGridControlNode* node, CQKGridControlNode* parent, int index) override;
    // The row cache is rebuilt once, when the bracket closes.
    void ShowSubItems(CQKGridControlNode* node, bool show) override;
    // Gives a subtree's rows their visible flags from the expansion state.
    using CQKView::SetVisible;
    void SetVisible(CQKGridControlNode* node, bool visible, bool redraw);

    // --- Caches ---
    void UpdatePosCacheRow(bool force) override;
    void SetColumnForSort(int column) override;

    // --- Cells ---
    bool AdjustEditRect(int viewRow, int viewColumn, TQKRect<double>& rect) override;
    // Symbols side by side, the indicator centred, then the tree band with
    // its expand button; the rectangle's left edge ends where text starts.
    void DoDrawCellContent(IGYGraphics* graphics, CQKGridControlCell* cell, TQKRect<double>& rect) override;
    // A click on an expand button toggles its node.
    bool DoCellClick(unsigned flags, TQKPoint<double> point, TQKRect<double>& rect) override;

protected:
    bool RestoreBeforeLoading() override;

private:
    void UpdateRowIndexes();
    // Walks the tree in display order: shown rows enter the cache, or (with
    // a list) every row of non-zero height enters the list.
    void DoProcessCachePosRow(double& position, std::vector<CQKGridControlRow*>* list);
    // The positions of the rows now indexed, shown in their order.
    void RebuildRowCache();
    void MarkRowsChanged();
    void EnsureCellsPerColumn();

    TQKGridRef<CQKGridControlRoot> m_root;
    bool m_treeSupport = true;
    CQKGridControlRoot* m_rootBeforeLoading = nullptr;
    bool m_treeSupportBeforeLoading = true;
};
