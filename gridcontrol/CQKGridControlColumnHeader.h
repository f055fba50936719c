#pragma once
// One column of a grid: width with optional limits, caption, text type and
// editor. The header manager keeps the columns in index order and decides
// where (and whether) each is shown; a width change is announced to the
// column's listeners, the header manager among them.

#include <string>

#include "CQKGridControlColumnHeaderProp.h"
#include "CQKGridControlObject.h"

class CQKGridControlHeaderManager;

class CQKGridControlColumnHeader : public CQKGridControlObject {
    QK_DECLARE_RTTI(CQKGridControlColumnHeader);

public:
    // The ID of the width notification: first word the column index,
    // second a pointer to the previous width (valid during the delivery).
    static constexpr QKLong kWidthChanged = 0;

    explicit CQKGridControlColumnHeader(CQKContextT<ClassID const*>* context) : CQKGridControlObject(context) {}

    void Serialize(CQKArch* archive) override;
    using RTTIObject::Serialize;
    CQKStateUndoObjectData* CreateDataPrototype() const override { return new CQKGridControlColumnHeaderProp; }

    CQKGridControlColumnHeaderProp const& GetData() const { return Read<CQKGridControlColumnHeaderProp>(); }

    // Clamped to the limits; announced when it changes.
    void SetColumnWidth(double width);
    // 0.0 while the column is hidden.
    double GetColumnWidth() const;
    void SetMinWidth(double width);
    void SetMaxWidth(double width);
    void SetCaption(std::wstring const& caption);
    std::wstring GetCaption() const { return GetData().caption; }
    // A check-box column cannot be resized.
    void SetCheckBoxMode(bool on);
    bool IsCheckBoxMode() const { return GetData().checkBoxMode != 0; }
    void SetAllowResize(bool allow);
    bool IsAllowResize() const { return GetData().allowResize != 0; }
    void SetLockVisible(bool lock);
    void SetPrintable(bool printable);
    void SetTextType(int type);
    int GetTextType() const { return static_cast<int>(GetData().textType); }
    // Registers the editor with the grid's in-place edit host.
    void SetInplaceEdit(CQKCustomInplaceEdit* editor);
    CQKCustomInplaceEdit* GetInplaceEdit() const { return GetData().editor; }
    // -1 hides the column.
    void SetViewPos(int position);
    int GetViewPos() const;
    int GetIndex() const { return static_cast<int>(GetData().index); }
    void SetIndex(int index);

private:
    template <class Change>
    void Edit(Change&& change);
    CQKGridControlHeaderManager* GetHeaderManager() const;
};
