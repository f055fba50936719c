#pragma once
// A number or a text of a style (widths, patterns, font face and size,
// flags) held in a variant that keeps the kind its last setter gave it.
// A setter finds the value unchanged only when the variant holds the same
// kind and, read as that kind, the same value; a value of another kind is
// always stored, so that readers of the kind find it.

#include "CQKVariant.h"
#include "IQKStyleAttribVariant.h"
#include "TQKDStyleAttrib.h"

class CQKDStyleAttribVariant : public TQKDStyleAttrib<CQKVariant>, public IQKStyleAttribVariant {
    QK_DECLARE_RTTI(CQKDStyleAttribVariant);

public:
    explicit CQKDStyleAttribVariant(Context* context) : TQKDStyleAttrib<CQKVariant>(context) {}
    static CQKObjectT<ClassID const*>* Create(Context* context) { return new CQKDStyleAttribVariant(context); }

    EQKDStyleAttribID GetAttribID() const override { return CQKDStyleAttrib::GetAttribID(); }
    void SetValue(wchar_t const* value) override;
    void SetValue(double value) override;
    void SetValue(int value) override;
    void SetValue(bool value) override;
    void SetValue(unsigned char value) override;
    void SetValue(long value) override;
    void SetValue(float value) override;
    void SetValue(CQKVariant value) override;
    CQKVariant GetValue() const override { return Value(); }

protected:
    void SerializeValue(CQKArch* archive) override;

private:
    // Stores the scalar unless the variant holds it already, as that kind.
    template <class Scalar, class ReadAs>
    void SetScalar(Scalar value, CQKVariant::EQKVariantType kind, ReadAs read);
};
