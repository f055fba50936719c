/*
 * Lets rows, cells and nodes work inside a kernel without the real control. Once registered as the
 * kernel's grid, the class supplies the factories, and InitManager creates the root and the header
 * row through the object manager. Adding, deleting and moving nodes run inside the update bracket,
 * whose outermost end counts a layout instead of doing one. Questions about shown rows are
 * answered from fields that a test fills in, and requests to repaint or measure are recorded for
 * it to check.
 */
#pragma once
// A stand-in for the tree grid control, registered by a kernel in its
// place: it offers the classes of rows, cells and nodes, makes the root and
// the header row, keeps the update bracket (an undo group per outermost
// level) and records what the grid's objects ask of it.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "CQKGridControlCell.h"
#include "CQKGridControlContext.h"
#include "CQKGridControlHeaderRow.h"
#include "CQKGridControlManager.h"
#include "CQKGridControlNode.h"
#include "CQKGridControlRoot.h"
#include "CQKGridControlRow.h"
#include "CQKGridControlRowContainer.h"
#include "CQKGridControlSelectManager.h"
#include "CQKGridKernel.h"
#include "CQKObjectManagerT.h"
#include "CQKStateUndoManager.h"
#include "CQKUpdaterBase.h"
#include "IQKGridControlHost.h"

// The record refers to class_CQKGridControl, but the C++ class below does not derive from
// CQKGridControl, so the grid must not be cast to that type.
inline constinit ClassID const class_CQKTestTreeGrid{nullptr, 0, "CQKTestTreeGrid", class_CQKGridControl};

class CQKTestTreeGrid : public CQKGridControlManager,
                        public CQKGridControlRowContainer,
                        public IQKGridControlHost,
                        public CQKGridControlSelectManager,
                        private CQKUpdaterBase {
    QK_RTTI_INLINE(CQKTestTreeGrid, CQKGridControlManager, CQKGridControlRowContainer)

public:
    // Shared by all grids of the test program, so a test that changes it has to put it back to 3.
    static inline int columns = 3;

    explicit CQKTestTreeGrid(CQKContextT<ClassID const*>* context) : CQKGridControlManager(context) {}

    // --- Object system ---
    void GetObjectCreatePtrList(FactoryMap& factories) override
    {
        factories[&class_CQKGridControlCell] = &QKGridFactory<CQKGridControlCell>;
        factories[&class_CQKGridControlRow] = &QKGridFactory<CQKGridControlRow>;
        factories[&class_CQKGridControlHeaderRow] = &QKGridFactory<CQKGridControlHeaderRow>;
        factories[&class_CQKGridControlNode] = &QKGridFactory<CQKGridControlNode>;
        factories[&class_CQKGridControlRoot] = &QKGridFactory<CQKGridControlRoot>;
        // InitManager creates one header row and one root; both classes are marked as singletons.
        GetObjectManager()->AddSingeltonClassID(&class_CQKGridControlHeaderRow);
        GetObjectManager()->AddSingeltonClassID(&class_CQKGridControlRoot);
    }
    // Creates by class ID, so the factories above have to be in place first. The header row goes
    // into the row container that the grid itself is.
    void InitManager() override
    {
        m_root = dynamic_cast<CQKGridControlRoot*>(GetObjectManager()->CreateObjectByClassID(&class_CQKGridControlRoot));
        SetRow(dynamic_cast<CQKGridControlRow*>(GetObjectManager()->CreateObjectByClassID(&class_CQKGridControlHeaderRow)));
    }
    void AfterLoading() override
    {
        ++afterLoadings;
        // Needs the root that InitManager stored. The second call names its base class to refresh
        // the grid's own row, the header.
        m_root->UpdateRowAfterLoading();
        CQKGridControlRowContainer::UpdateRowAfterLoading();
    }
    // The same two steps serve saving and loading, so their order is the order in the store. The
    // using line below keeps the base's other Serialize overloads visible, which this override
    // would hide.
    void Serialize(CQKArch* archive) override
    {
        CQKGridControlObject::Serialize(archive);
        SerializeRow(archive, GetObjectManager());
    }
    using RTTIObject::Serialize;
    // The one row this container holds is the header row.
    bool IsHeader() const override { return true; }
    CQKGridControlRoot* GetRoot() const { return m_root; }

    // --- Host ---
    void BeginGridUpdate() override { CQKUpdaterBase::BeginUpdate(); }
    void EndGridUpdate() override { CQKUpdaterBase::EndUpdate(); }
    void CancelGridUpdate() override { CQKUpdaterBase::CancelUpdate(); }
    bool IsGridUpdating() const override { return GetUpdateDepth() > 0; }
    double GetDefaultRowHeight() const override { return 17.0; }
    int GetColumnHeaderCount() const override { return columns; }
    std::wstring GetColumnCaption(int column) const override { return L"Column " + std::to_wstring(column); }
    int GetColumnViewPosition(int column) const override { return column; }
    // Looks only in the map the test filled; an index without an entry gives null, whatever
    // shownRows says.
    CQKGridControlRow* GetRow(int index) const override
    {
        auto found = rowsByIndex.find(index);
        return found == rowsByIndex.end() ? nullptr : found->second;
    }
    int GetShownRowCount() const override { return shownRows; }
    void InvalidateRow(int index, bool viewIndex) override { invalidatedRows.emplace_back(index, viewIndex); }
    void InvalidateCell(int row, int column) override { invalidatedCells.emplace_back(row, column); }
    CQKGridControlSelectManager* GetSelectManager() override { return this; }
    // A fixed 7 per character and 12 high, so results do not depend on fonts: "abc" measures 21 by
    // 12. The counter shows whether a size was measured again.
    TQKSize<double> MeasureCellText(std::wstring const& text) override
    {
        ++measures;
        return TQKSize<double>(7.0 * static_cast<double>(text.size()), 12.0);
    }
    CQKGridControlNode* AddSubItem(CQKGridControlNode* parent, int index) override
    {
        CQKUpdaterBase::BeginUpdate();
        auto* objects = GetObjectManager();
        auto* node = dynamic_cast<CQKGridControlNode*>(objects->CreateObjectByClassID(&class_CQKGridControlNode));
        // The node gets its row and parent before it is linked into the parent's list, so it is
        // complete by the time of the insertion.
        node->SetRow(dynamic_cast<CQKGridControlRow*>(objects->CreateObjectByClassID(&class_CQKGridControlRow)));
        node->SetParent(parent);
        parent->InsertSubItem(node, index);
        CQKUpdaterBase::EndUpdate();
        return node;
    }
    void DelSubItem(CQKGridControlNode* parent, int index) override
    {
        CQKUpdaterBase::BeginUpdate();
        // When nothing comes back there is nothing to delete, but the bracket is still closed and
        // counted.
        if (CQKGridControlNode* node = parent->RemoveSubItemAt(index))
            node->Delete();
        CQKUpdaterBase::EndUpdate();
    }
    // The old place is found through the node's present parent and index, so the removal must come
    // before SetParent. The new index applies to the list without the node: within A, B, C, moving
    // A to index 1 gives B, A, C.
    void SetTreePos(CQKGridControlNode* node, CQKGridControlNode* parent, int index) override
    {
        CQKUpdaterBase::BeginUpdate();
        if (CQKGridControlNode* old = node->GetParent())
            old->RemoveSubItemAt(node->GetIndex());
        parent->InsertSubItem(node, index);
        node->SetParent(parent);
        CQKUpdaterBase::EndUpdate();
    }
    // Opens no update bracket of its own, unlike the three methods above.
    void ShowSubItems(CQKGridControlNode* node, bool show) override { node->SetSubItemsShown(show); }

    // --- Selection ---
    int GetFixedRowCount() const override { return 1; }
    bool IsVisibleValid(int row, int column) const override
    {
        // With shownRows at its starting 0 no cell is valid; with 3 rows and 3 columns, (2,2) is
        // valid and (3,0) is not.
        return row >= 0 && row < shownRows && column >= 0 && column < columns;
    }
    void SendChangeSelection() override { ++selectionChanges; }
    void SendChangingSelection() override {}

    // Counts completed outermost updates; a cancelled one adds nothing.
    int layouts = 0;
    int afterLoadings = 0;
    int measures = 0;
    int shownRows = 0;
    int selectionChanges = 0;
    std::map<int, CQKGridControlRow*> rowsByIndex;
    std::vector<std::pair<int, bool>> invalidatedRows;
    std::vector<std::pair<int, int>> invalidatedCells;

private:
    CQKStateUndoManager* Undo() const { return GetGContext()->GetUndoManager(); }
    // The flags are cleared before the group opens, so each outermost update starts with fresh
    // ones.
    void OnBeginUpdate() override
    {
        GetGContext()->GetFlags().Reset();
        Undo()->BeginGroup(nullptr);
    }
    void OnEndUpdate() override
    {
        ++layouts;
        Undo()->EndGroup();
    }
    void OnCancelUpdate() override { Undo()->CancelGroup(); }

    // Created by the object manager; the grid only keeps the pointer and does not delete it.
    CQKGridControlRoot* m_root = nullptr;
};

// A kernel whose grid control is the stand-in.
class CQKTestGridKernel : public CQKGridKernel {
public:
    using CQKGridKernel::CQKGridKernel;

    // The result tells whether the object manager took the class as a manager.
    bool RegisterGrid() override
    {
        class_CQKTestTreeGrid.Register();
        return GetObjectManager()->RegisterManagerT(&class_CQKTestTreeGrid, &QKGridFactory<CQKTestTreeGrid>);
    }
    // Null when the kernel's grid is of another type, so Root() relies on the registration above.
    CQKTestTreeGrid* Grid() const { return dynamic_cast<CQKTestTreeGrid*>(GetGrid()); }
    CQKGridControlRoot* Root() const { return Grid()->GetRoot(); }
};
