/*
 * Binds the shared attribute template to double-precision rectangles: SetValue passes the whole
 * rectangle to Store, so a single edge cannot be set alone here.
 */
#pragma once
// A grid style attribute that holds a rectangle.

#include "IQKStyleAttribRect.h"
#include "TQKGridControlStyleAttrib.h"

class CQKGridControlStyleAttribRect : public TQKGridControlStyleAttrib<TQKRect<double>, IQKStyleAttribRect> {
    QK_DECLARE_RTTI(CQKGridControlStyleAttribRect);

public:
    explicit CQKGridControlStyleAttribRect(CQKContextT<ClassID const*>* context) : TQKGridControlStyleAttrib(context) {}

    void SetValue(TQKRect<double> value) override { Store(value); }
    TQKRect<double> GetValue() const override { return GetValueRef(); }
};
