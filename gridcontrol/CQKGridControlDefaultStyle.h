#pragma once
// The style every attribute lookup of the grid ends at: it holds every
// attribute the grid draws with. A singleton of the grid kernel; a stored one
// replaces the attributes it was initialised with.

#include "CQKGridControlStyle.h"

class CQKGridControlDefaultStyle : public CQKGridControlStyle {
    QK_DECLARE_RTTI(CQKGridControlDefaultStyle);

public:
    explicit CQKGridControlDefaultStyle(CQKContextT<ClassID const*>* context) : CQKGridControlStyle(context) {}

protected:
    bool ClearsBeforeReading() const override { return true; }
};
