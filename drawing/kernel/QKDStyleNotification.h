#pragma once
// A style's state changed: sent to the style's listeners, which relay it
// down the styles that inherit from it to every drawing using any of them.

#include "CQKNotification.h"

class CQKDStyle;

class CQKDStyleNotification : public CQKNotification {
    QK_DECLARE_RTTI(CQKDStyleNotification);

public:
    // The style is not owned.
    explicit CQKDStyleNotification(CQKDStyle* style) : CQKNotification(0), m_style(style) {}

    CQKDStyle* GetStyle() const { return m_style; }

private:
    CQKDStyle* m_style;
};
