#pragma once
// What the grid's objects need of the grid view that shows them: its update
// bracket, its layout defaults, its repaints, its selection and its tree
// operations. The grid control implements it; a kernel without a grid
// control has none, and the calls that would reach it do nothing.

#include <string>

#include "TQKSize.h"

class CQKGridControlNode;
class CQKGridControlRow;
class CQKGridControlSelectManager;

class IQKGridControlHost {
public:
    virtual ~IQKGridControlHost() = default;

    // The grid's update bracket: the outermost end recomputes what the
    // dynamic flags name and closes the undo group the begin opened.
    virtual void BeginGridUpdate() = 0;
    virtual void EndGridUpdate() = 0;
    virtual void CancelGridUpdate() = 0;
    virtual bool IsGridUpdating() const = 0;

    virtual double GetDefaultRowHeight() const = 0;
    virtual int GetColumnHeaderCount() const = 0;
    virtual std::wstring GetColumnCaption(int column) const = 0;
    // The view position of a column header.
    virtual int GetColumnViewPosition(int column) const = 0;

    // The row at an index of the grid's row order, or null.
    virtual CQKGridControlRow* GetRow(int index) const = 0;
    virtual int GetShownRowCount() const = 0;
    virtual void InvalidateRow(int index, bool viewIndex) = 0;
    virtual void InvalidateCell(int rowIndex, int column) = 0;

    virtual CQKGridControlSelectManager* GetSelectManager() = 0;
    // The size of a cell's text as the grid's rich-text service lays it out.
    virtual TQKSize<double> MeasureCellText(std::wstring const& text) = 0;

    // The tree operations a node forwards (the grid creates, deletes and
    // moves nodes with their rows and keeps its row order in step).
    virtual CQKGridControlNode* AddSubItem(CQKGridControlNode* parent, int index) = 0;
    virtual void DelSubItem(CQKGridControlNode* parent, int index) = 0;
    virtual void SetTreePos(CQKGridControlNode* node, CQKGridControlNode* parent, int index) = 0;
    virtual void ShowSubItems(CQKGridControlNode* node, bool show) = 0;
};
