#pragma once
// Hears the application's marker-symbol set change (from the Preferences
// window, the icons palette or anywhere else) and has every open map show
// its symbols in the new set at once.

#include <functional>

#include "CQKListener.h"

class CKQSymbolManager;

class KQSymbolSetFollower : public CQKListener {
public:
    // follow: redraws the symbols of every open page.
    KQSymbolSetFollower(CKQSymbolManager& symbols, std::function<void()> follow);
    ~KQSymbolSetFollower() override;
    KQSymbolSetFollower(const KQSymbolSetFollower&) = delete;
    KQSymbolSetFollower& operator=(const KQSymbolSetFollower&) = delete;

    QKLong OnNotify(CQKBroadcaster const* source, CQKNotification* notification) override;

private:
    CKQSymbolManager& m_symbols;
    std::function<void()> m_follow;
};
