/*
 * Stays registered with the symbol manager for exactly its own lifetime and, on a
 * CKQUpdateQuickSymbolsStyle, runs the stored callback and returns 1; any other notification
 * returns 0.
 */
#include "KQSymbolSetFollower.h"

#include "CKQSymbolManager.h"
#include "CKQUpdateQuickSymbolsStyle.h"

KQSymbolSetFollower::KQSymbolSetFollower(CKQSymbolManager& symbols, std::function<void()> follow)
    : m_symbols(symbols), m_follow(std::move(follow))
{
    m_symbols.AddListener(this);
}

KQSymbolSetFollower::~KQSymbolSetFollower()
{
    m_symbols.RemoveListener(this);
}

QKLong KQSymbolSetFollower::OnNotify(CQKBroadcaster const*, CQKNotification* notification)
{
    if (dynamic_cast<CKQUpdateQuickSymbolsStyle*>(notification) == nullptr) return 0;
    if (m_follow) m_follow();
    return 1;
}
