#pragma once
// Told to the clipart manager's listeners, on the main thread, when a
// collection's pictures (its display name) or some of the user's folder
// thumbnails (the empty name) have come in.

#include <string>

#include "CQKNotificationMessage.h"

class CKQClipartLoadNotificationMessage : public CQKNotificationMessage {
    QK_DECLARE_RTTI(CKQClipartLoadNotificationMessage);

public:
    CKQClipartLoadNotificationMessage(std::wstring name, QKLong id, QKParam first, QKParam second)
        : CQKNotificationMessage(id, first, second), m_strName(std::move(name))
    {
    }

    const std::wstring& GetName() const { return m_strName; }

private:
    std::wstring m_strName;
};
