#pragma once
// A grid style attribute that holds a number or a text as a variant. A
// number compares with the stored value read as the argument's type, so the
// double 8.0 given the int 8 stays a double; a text compares by contents.

#include "IQKStyleAttribVariant.h"
#include "TQKGridControlStyleAttrib.h"

class CQKGridControlStyleAttribVariant : public TQKGridControlStyleAttrib<CQKVariant, IQKStyleAttribVariant> {
    QK_DECLARE_RTTI(CQKGridControlStyleAttribVariant);

public:
    explicit CQKGridControlStyleAttribVariant(CQKContextT<ClassID const*>* context) : TQKGridControlStyleAttrib(context) {}

    void SetValue(wchar_t const* value) override;
    void SetValue(double value) override;
    void SetValue(int value) override;
    void SetValue(bool value) override;
    void SetValue(unsigned char value) override;
    void SetValue(long value) override;
    void SetValue(float value) override;
    void SetValue(CQKVariant value) override;
    CQKVariant GetValue() const override { return GetValueRef(); }

private:
    template <class A>
    void StoreAs(A value, bool same)
    {
        CQKVariant variant;
        variant.SetValue(value);
        Store(variant, same);
    }
};
