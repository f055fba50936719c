/*
 * Each setter works out whether its argument equals the stored value and passes that verdict to
 * Store with the new variant. Numbers and texts are first wrapped by StoreAs, while a ready
 * variant goes to Store directly.
 */
#include "CQKGridControlStyleAttribVariant.h"

#include <cwchar>

QK_IMPLEMENT_RTTI(CQKGridControlStyleAttribVariant, CQKGridControlStyleAttrib)

void CQKGridControlStyleAttribVariant::SetValue(wchar_t const* value)
{
    CQKVariant const& stored = GetValueRef();
    wchar_t const* text = value != nullptr ? value : L"";
    // Null has become an empty text by now. The type is tested first, so a stored number never
    // equals a text and AsText is asked only of a text.
    StoreAs(text, stored.GetType() == CQKVariant::vtText && std::wcscmp(stored.AsText(), text) == 0);
}

void CQKGridControlStyleAttribVariant::SetValue(double value)
{
    StoreAs(value, GetValueRef().AsDouble() == value);
}

void CQKGridControlStyleAttribVariant::SetValue(int value)
{
    StoreAs(value, GetValueRef().AsInteger() == value);
}

void CQKGridControlStyleAttribVariant::SetValue(bool value)
{
    StoreAs(value, GetValueRef().AsBoolean() == value);
}

void CQKGridControlStyleAttribVariant::SetValue(unsigned char value)
{
    StoreAs(value, GetValueRef().AsByte() == value);
}

void CQKGridControlStyleAttribVariant::SetValue(long value)
{
    StoreAs(value, GetValueRef().AsLong() == value);
}

void CQKGridControlStyleAttribVariant::SetValue(float value)
{
    StoreAs(value, GetValueRef().AsFloat() == value);
}

void CQKGridControlStyleAttribVariant::SetValue(CQKVariant value)
{
    Store(value, GetValueRef() == value);
}
