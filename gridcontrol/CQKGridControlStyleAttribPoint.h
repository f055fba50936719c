/*
 * Binds the shared attribute template to double-precision points: SetValue hands the point to
 * Store without comparing it here, and GetValue returns it by value.
 */
#pragma once
// A grid style attribute that holds a point.

#include "IQKStyleAttribPoint.h"
#include "TQKGridControlStyleAttrib.h"

class CQKGridControlStyleAttribPoint : public TQKGridControlStyleAttrib<TQKPoint<double>, IQKStyleAttribPoint> {
    QK_DECLARE_RTTI(CQKGridControlStyleAttribPoint);

public:
    explicit CQKGridControlStyleAttribPoint(CQKContextT<ClassID const*>* context) : TQKGridControlStyleAttrib(context) {}

    void SetValue(TQKPoint<double> value) override { Store(value); }
    TQKPoint<double> GetValue() const override { return GetValueRef(); }
};
