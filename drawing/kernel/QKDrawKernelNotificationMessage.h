#pragma once
// What the draw manager broadcasts to its listeners: a code and two
// parameter words. Several codes are questions, answered by a listener
// through the second parameter.

#include "CQKNotificationMessage.h"

class CQKDrawKernelNotificationMessage : public CQKNotificationMessage {
    QK_DECLARE_RTTI(CQKDrawKernelNotificationMessage);

public:
    // The content frame is about to be set; the first parameter is the
    // address of the rectangle, which listeners may change in place.
    static constexpr QKLong kContentFrame = 0;
    // A resize handle of the drawing in the first parameter moves; the
    // second comes as 1, and a listener that sets it to kReverseProportion
    // reverses the proportional rule of the corner handles.
    static constexpr QKLong kZoneMoves = 6;
    static constexpr QKParam kReverseProportion = 7;
    // The lines to the drawing's attached drawing need painting; a
    // listener answers with that drawing's IQKDDrawing address in the
    // second parameter (0: none).
    static constexpr QKLong kAttachedDrawing = 7;

    CQKDrawKernelNotificationMessage(QKLong code, QKParam first, QKParam second)
        : CQKNotificationMessage(code, first, second)
    {
    }
};
