#pragma once
// The columns of a grid and the header row above them: the columns in index
// order (undoable), the order in which they are shown (a column whose index
// is not in it is hidden), the fixed rows and columns, and the sort column.
// A base of the grid view, which supplies the column hooks.

#include <optional>
#include <vector>

#include "CQKGridControlHeaderManagerProp.h"
#include "CQKGridControlRowContainer.h"

class CQKGridControlColumnHeader;

class CQKGridControlHeaderManager : public CQKGridControlManager, public CQKGridControlRowContainer {
    QK_DECLARE_RTTI(CQKGridControlHeaderManager);

public:
    // Sort types.
    static constexpr int kAscending = 0;
    static constexpr int kDescending = 1;
    static constexpr int kUnsorted = 2;

    explicit CQKGridControlHeaderManager(CQKContextT<ClassID const*>* context) : CQKGridControlManager(context) {}

    // The header row first (no owner), then the block of the columns.
    void Serialize(CQKArch* archive) override;
    using RTTIObject::Serialize;
    CQKStateUndoObjectData* CreateDataPrototype() const override { return new CQKGridControlHeaderManagerProp; }
    CQKGridControlHeaderManagerProp const& GetHeaderData() const { return Read<CQKGridControlHeaderManagerProp>(); }
    void DoDelete() override;
    // Makes the header row.
    void InitManager() override;
    // Converts an old file's plain header row, binds the header row, makes
    // the view order name each shown column once and listens to the columns.
    void AfterLoading() override;
    // What lives outside the records (the header row, the view order, the
    // sort) is kept while a page is read, for a read that fails.
    void BeforeLoading() override;
    bool IsHeader() const override { return true; }

    int InsertColumn(int index, double width, std::wstring const& caption);
    int AppendColumn(double width, std::wstring const& caption);
    // The column is hidden first and the view order renumbered, so the
    // order keeps naming the columns that are left.
    void DeleteColumn(int index);
    CQKGridControlColumnHeader* GetColumnHeader(int index) const;
    int GetColumnHeaderCount() const;
    int GetShownColumnCount() const { return static_cast<int>(m_viewOrder.size()); }
    int GetColumnHeaderIndexByViewPos(int position) const;
    int GetColumnHeaderViewPosByIndex(int index) const;
    CQKGridControlColumnHeader* GetVisibleHeader(int position) const;
    std::vector<int> const& GetViewOrder() const { return m_viewOrder; }
    // Shows (position >= 0), moves or hides (-1) a column; a fixed column
    // stays at its index.
    virtual void SetHeaderIndex(int index, int position);
    virtual void SetShowHeader(bool show);
    bool IsShowHeader() const { return GetHeaderData().showHeader != 0; }
    void SetFixedColumnCount(unsigned count);
    int GetFixedColumnCount() const;
    virtual int GetFixedRowCount() const;
    virtual void SetColumnForSort(int column);
    int GetSortColumn() const { return m_sortColumn; }
    int GetSortType() const { return m_sortType; }
    int GetNextSortType() const;
    void UpdateIndex();
    CQKGridControlRow* GetHeaderRow() const { return CQKGridControlRowContainer::GetRow(); }

protected:
    virtual void DoAddColumn(int column) = 0;
    virtual void DoDelColumn(int column) = 0;
    virtual void DoSetColumnViewPos(int column, int position) = 0;
    virtual void InvalidateGrid() = 0;
    void SetSortState(int column, int type)
    {
        m_sortColumn = column;
        m_sortType = type;
    }
    // After a failed read: puts back what BeforeLoading kept; false when
    // nothing was kept.
    virtual bool RestoreBeforeLoading();

private:
    struct SQKHeaderState {
        CQKGridControlRow* headerRow = nullptr;
        std::vector<int> viewOrder;
        int sortColumn = -1;
        int sortType = kAscending;
    };

    std::optional<SQKHeaderState> m_beforeLoading;
    std::vector<int> m_viewOrder;
    int m_sortColumn = -1;
    int m_sortType = kAscending;
};
