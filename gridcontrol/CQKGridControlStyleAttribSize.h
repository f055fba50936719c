/*
 * Binds the shared attribute template to double-precision sizes: SetValue passes both extents to
 * Store in one call, and GetValue returns them together by value.
 */
#pragma once
// A grid style attribute that holds a size.

#include "IQKStyleAttribSize.h"
#include "TQKGridControlStyleAttrib.h"

class CQKGridControlStyleAttribSize : public TQKGridControlStyleAttrib<TQKSize<double>, IQKStyleAttribSize> {
    QK_DECLARE_RTTI(CQKGridControlStyleAttribSize);

public:
    explicit CQKGridControlStyleAttribSize(CQKContextT<ClassID const*>* context) : TQKGridControlStyleAttrib(context) {}

    void SetValue(TQKSize<double> value) override { Store(value); }
    TQKSize<double> GetValue() const override { return GetValueRef(); }
};
