#pragma once
// What an image list control tells its listeners: the gesture's code as
// the ID and two words whose meaning the code gives (see
// CVJImageListControl). Built on the stack for each event.

#include "CQKNotificationMessage.h"

class CQKImageListNotificationMessage : public CQKNotificationMessage {
    QK_DECLARE_RTTI(CQKImageListNotificationMessage);

public:
    CQKImageListNotificationMessage(QKLong code, QKParam first, QKParam second)
        : CQKNotificationMessage(code, first, second)
    {
    }
};
