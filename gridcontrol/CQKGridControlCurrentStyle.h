#pragma once
// The second source of new styles (the style manager's current style). A singleton of the grid kernel; a stored one
// replaces the attributes it was initialised with.

#include "CQKGridControlStyle.h"

class CQKGridControlCurrentStyle : public CQKGridControlStyle {
    QK_DECLARE_RTTI(CQKGridControlCurrentStyle);

public:
    explicit CQKGridControlCurrentStyle(CQKContextT<ClassID const*>* context) : CQKGridControlStyle(context) {}

protected:
    bool ClearsBeforeReading() const override { return true; }
};
