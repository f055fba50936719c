#pragma once
// The undo record of a column: its width and limits, caption, switches and
// its index in the header manager's list.

#include <string>

#include "CQKGridControlObjectProp.h"

class CQKCustomInplaceEdit;

class CQKGridControlColumnHeaderProp
    : public CQKStateUndoObjectDataT<CQKGridControlColumnHeaderProp, CQKGridControlObjectProp> {
public:
    // A limit at or below this is no limit.
    static constexpr double kNoLimit = -1.0;
    // Text types: rich text drawn by the rich-text service; anything else is plain.
    static constexpr int kRichText = 1;
    static constexpr int kPlainText = 2;

    QKLong reserved = -1;
    double width = 0.0;
    std::wstring caption;
    QKULong checkBoxMode = 0;  // not written
    QKULong lockVisible = 0;
    QKULong allowResize = 0;
    double minWidth = kNoLimit;
    double maxWidth = kNoLimit;
    QKULong printable = 1;
    QKLong textType = kPlainText;
    CQKCustomInplaceEdit* editor = nullptr;  // not owned, not written
    QKLong index = -1;

    auto Fields() const
    {
        return std::tie(owner, reserved, width, caption, checkBoxMode, lockVisible, allowResize, minWidth, maxWidth,
                        printable, textType, editor, index);
    }
};
