/*
 * Adds just the typed setter and getter to the shared template: a new colour goes through Store,
 * and GetValue returns by value what GetValueRef yields.
 */
#pragma once
// A grid style attribute that holds a colour.

#include "IQKStyleAttribColor.h"
#include "TQKGridControlStyleAttrib.h"

class CQKGridControlStyleAttribColor : public TQKGridControlStyleAttrib<GY_COLOR, IQKStyleAttribColor> {
    QK_DECLARE_RTTI(CQKGridControlStyleAttribColor);

public:
    explicit CQKGridControlStyleAttribColor(CQKContextT<ClassID const*>* context) : TQKGridControlStyleAttrib(context) {}

    void SetValue(GY_COLOR value) override { Store(value); }
    GY_COLOR GetValue() const override { return GetValueRef(); }
};
