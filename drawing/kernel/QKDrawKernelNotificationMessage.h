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

    CQKDrawKernelNotificationMessage(QKLong code, QKParam first, QKParam second)
        : CQKNotificationMessage(code, first, second)
    {
    }
};
