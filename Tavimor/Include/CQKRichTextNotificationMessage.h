#pragma once
// What the rich-text service tells its listeners. For every ID but
// kNotKeyID the first word is a platform virtual key code.

#include "CQKNotificationMessage.h"

class CQKRichTextNotificationMessage : public CQKNotificationMessage {
    QK_DECLARE_RTTI(CQKRichTextNotificationMessage);

public:
    static constexpr QKLong kNotKeyID = 9;

    CQKRichTextNotificationMessage(QKLong id, QKParam first, QKParam second)
        : CQKNotificationMessage(id, first, second)
    {
    }
};
