#pragma once
// One line of the grid: its cells in column order, its height and limits,
// whether it may be resized and is shown, and its style. A row listens to
// the style it uses, so a change of that style repaints it.

#include "CQKGridControlRowProp.h"
#include "TQKGridStyledObject.h"

class CQKGridControlCell;
class CQKGridControlRowContainer;
class CQKGridControlStyle;

class CQKGridControlRow : public TQKGridStyledObject<CQKGridControlRowProp> {
    QK_DECLARE_RTTI(CQKGridControlRow);

public:
    static constexpr double kHeightTolerance = 1e-6;

    explicit CQKGridControlRow(CQKContextT<ClassID const*>* context) : TQKGridStyledObject(context) {}

    void Serialize(CQKArch* archive) override;
    void Init() override;
    CQKStateUndoObjectData* CreateDataPrototype() const override { return new CQKGridControlRowProp; }
    QKLong OnNotify(CQKBroadcaster const* source, CQKNotification* n) override;
    void DoDelete() override;

    CQKGridControlRowProp const& GetData() const { return Read<CQKGridControlRowProp>(); }

    int GetIndex() const { return m_index; }
    int GetViewIndex() const { return m_viewIndex; }
    void SetIndexes(int index, int viewIndex)
    {
        m_index = index;
        m_viewIndex = viewIndex;
    }
    // The grid control of the row's kernel, or null.
    IQKGridControlHost* GetGrid() const { return GetGridHost(); }
    bool IsVisible() const { return m_visible != 0; }
    void SetVisible(bool visible);
    CQKGridControlRowContainer* GetContainer() const { return m_container; }
    void SetContainer(CQKGridControlRowContainer* container) { m_container = container; }
    // What the container answers; false for a row that no container holds.
    bool IsHeader() const;

    int GetCellCount() const;
    CQKGridControlCell* GetCell(int column) const;
    int InsertCell(int column);
    int InsertCell(int column, CQKGridControlCell* cell);
    int AppendCell();
    bool DeleteCell(int column);
    void UpdateCellIndexes(std::size_t from = 0);

    void SetHeight(double height, bool unused = false);
    void SetMinHeight(double value);
    void SetMaxHeight(double value);
    void SetAllowResize(bool allow);
    void SetItemData(void* data);
    // SetItemData for a row whose one record no undo step names nor can
    // (nothing is recorded, nor was): the data goes into that record, where
    // a write's copy would only be compared with it and dropped at the next
    // commit, for each row of a page being opened. Any other row takes
    // SetItemData.
    void SetItemDataUnrecorded(void* data);

    // The custom style, else the style the ID names (null when it names
    // none), else the default style.
    CQKGridControlStyle* GetStyle(bool ignored = false) const override;

    // After a page was read: the style ID names a style of this kernel,
    // the row and its cells listen to their styles, the cells are numbered.
    void AttachAfterLoading();

private:
    void OnStyleChanged() override;
    void MarkLayout();

    CQKGridControlRowContainer* m_container = nullptr;
    QKULong m_visible = 1;
    int m_index = -1;
    int m_viewIndex = -1;
};
