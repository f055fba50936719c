/*
 * Turns every setter into a pair of functions for ChangeValue: one tests whether the held variant
 * already equals the new value, the other stores it. Scalars share SetScalar, which needs the kind
 * and the matching reader; text is compared by content, not by pointer.
 */
#include "QKDStyleAttribVariant.h"

#include <cwchar>

QK_IMPLEMENT_RTTI(CQKDStyleAttribVariant, CQKDStyleAttrib)

template <class Scalar, class ReadAs>
void CQKDStyleAttribVariant::SetScalar(Scalar value, CQKVariant::EQKVariantType kind, ReadAs read)
{
    // The kind is tested first, so `read` is called only on a variant of its own kind. If the int
    // 1 is held, SetValue(1.0) meets vtInt instead of vtDouble and stores the double, though the
    // numbers are equal.
    ChangeValue([&](CQKVariant const& current) { return current.GetType() == kind && read(current) == value; },
                [&](CQKVariant& stored) { stored.SetValue(value); });
}

void CQKDStyleAttribVariant::SetValue(double value)
{
    SetScalar(value, CQKVariant::vtDouble, [](CQKVariant const& v) { return v.AsDouble(); });
}

void CQKDStyleAttribVariant::SetValue(float value)
{
    SetScalar(value, CQKVariant::vtFloat, [](CQKVariant const& v) { return v.AsFloat(); });
}

void CQKDStyleAttribVariant::SetValue(int value)
{
    SetScalar(value, CQKVariant::vtInt, [](CQKVariant const& v) { return v.AsInteger(); });
}

void CQKDStyleAttribVariant::SetValue(long value)
{
    SetScalar(value, CQKVariant::vtLong, [](CQKVariant const& v) { return static_cast<long>(v.AsLong()); });
}

void CQKDStyleAttribVariant::SetValue(unsigned char value)
{
    SetScalar(value, CQKVariant::vtByte, [](CQKVariant const& v) { return v.AsByte(); });
}

void CQKDStyleAttribVariant::SetValue(bool value)
{
    SetScalar(value, CQKVariant::vtBool, [](CQKVariant const& v) { return v.AsBoolean(); });
}

void CQKDStyleAttribVariant::SetValue(wchar_t const* value)
{
    // Null counts as empty text, which gives wcscmp and the variant a valid string.
    wchar_t const* text = value != nullptr ? value : L"";
    ChangeValue(
        [text](CQKVariant const& current) {
            return current.GetType() == CQKVariant::vtText && std::wcscmp(current.AsText(), text) == 0;
        },
        [text](CQKVariant& stored) { stored.SetValue(text); });
}

void CQKDStyleAttribVariant::SetValue(CQKVariant value)
{
    SetValueT(value);
}

void CQKDStyleAttribVariant::SerializeValue(CQKArch* archive)
{
    if (archive->IsStoring()) {
        CQKVariant value = Value();
        value.Serialize(*archive);
    } else if (auto* data = Write<Prop>()) {
        data->m_value.Serialize(*archive);
    }
}
