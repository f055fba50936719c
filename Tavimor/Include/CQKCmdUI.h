#pragma once
// The notification that command-update entries of a message map receive.

#include <string>

#include "CQKNotification.h"

class CQKCmdUI : public CQKNotification {
    QK_DECLARE_RTTI(CQKCmdUI);

public:
    explicit CQKCmdUI(QKLong id, std::wstring text = {}) : CQKNotification(id), m_text(std::move(text)) {}

    std::wstring const& GetText() const { return m_text; }
    void SetText(std::wstring text) { m_text = std::move(text); }

private:
    std::wstring m_text;
};
