#pragma once
// Sent by the symbol manager to every listener when the current symbol set
// changes, with the new set.

#include "CQKNotification.h"
#include "ESymbolSetStyle.h"

class CKQUpdateQuickSymbolsStyle : public CQKNotification {
    QK_DECLARE_RTTI(CKQUpdateQuickSymbolsStyle);

public:
    static constexpr QKLong kCode = 0;

    explicit CKQUpdateQuickSymbolsStyle(ESymbolSetStyle style) : CQKNotification(kCode), m_eStyle(style) {}

    ESymbolSetStyle GetSymbolSetStyle() const { return m_eStyle; }

private:
    ESymbolSetStyle m_eStyle;
};
