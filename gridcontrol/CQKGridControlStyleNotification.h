#pragma once
// The one notification a grid style sends: it (or its master chain, or one
// of its attributes) changed.

#include "CQKNotification.h"

class CQKGridControlStyle;

class CQKGridControlStyleNotification : public CQKNotification {
    QK_DECLARE_RTTI(CQKGridControlStyleNotification);

public:
    explicit CQKGridControlStyleNotification(CQKGridControlStyle* style) : CQKNotification(0), m_style(style) {}

    CQKGridControlStyle* GetStyle() const { return m_style; }

private:
    CQKGridControlStyle* m_style;
};
