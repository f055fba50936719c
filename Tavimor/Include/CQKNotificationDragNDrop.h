/*
 * Carries one drag-and-drop step or question to the listeners and their answers back on the same
 * object. The command tells which step it is, and each constructor takes the payload of one kind:
 * formats, a bitmap, text or raw bytes. Delivery is synchronous, so the sender can read the answer
 * fields as soon as it returns.
 */
#pragma once
// Drag and drop: the drag's progress over a view, the dropped data, and
// the questions the source side asks its delegate. Answers come back in
// the fields named for them.

#include <string>
#include <vector>

#include "CQKNotification.h"
#include "TQKPoint.h"

class CQKView;
class GYBMContext;

// The underlying type is that of a notification's ID, so a command converts to an ID without
// narrowing.
enum EQKDragNDropCommand : QKLong {
    qkDDQueryAcceptedTypes = 0,
    qkDDDragEnter = 1,
    qkDDDragOver = 2,
    qkDDDragLeave = 3,
    qkDDDrop = 4,
    qkDDDropText = 5,
    qkDDDropImage = 6,
    qkDDDropOurFmt = 7,
    qkDDDragText = 8,
    qkDDDragImage = 9,
    qkDDDragOurFmt = 10,
    qkDDQueryStopDragOnReturn = 11,
    qkDDEnumAcceptedTypes = 12,
};

class CQKNotificationDragNDrop : public CQKNotification {
    QK_DECLARE_RTTI(CQKNotificationDragNDrop);

public:
    explicit CQKNotificationDragNDrop(EQKDragNDropCommand command);
    CQKNotificationDragNDrop(EQKDragNDropCommand command, TQKPoint<double> const& point, CQKView* view);
    CQKNotificationDragNDrop(EQKDragNDropCommand command, unsigned const* formats, unsigned count,
                             TQKPoint<double> const& point, CQKView* view);
    CQKNotificationDragNDrop(EQKDragNDropCommand command, std::vector<unsigned> const& formats, CQKView* view);
    CQKNotificationDragNDrop(EQKDragNDropCommand command, GYBMContext const* bitmap, TQKPoint<double> const& point,
                             CQKView* view);
    CQKNotificationDragNDrop(EQKDragNDropCommand command, std::wstring const& text, bool textFlag,
                             TQKPoint<double> const& point, CQKView* view);
    // The bytes are untyped: size and format go with them to tell a listener how far and as what
    // to read.
    CQKNotificationDragNDrop(EQKDragNDropCommand command, void const* data, QKULong size, unsigned format,
                             TQKPoint<double> const& point, CQKView* view);

    EQKDragNDropCommand m_Command;
    // A bare pointer that carries no length, so the array has to outlive the listeners' reading of
    // it.
    unsigned const* m_Formats = nullptr;
    unsigned m_FormatCount = 0;
    QKLong m_Result = 0;
    unsigned m_Format = 0;
    TQKPoint<double> m_Point;
    GYBMContext const* m_Bitmap = nullptr;
    void* m_DraggedData = nullptr;
    GYBMContext* m_DraggedBitmap = nullptr;
    QKULong m_DataSize = 0;
    void const* m_Data = nullptr;
    std::vector<unsigned> m_AcceptedFormats;
    std::wstring m_Text;
    bool m_TextFlag = false;
    CQKView* m_View = nullptr;
};
