/*
 * Keeps the kernel's properties as variants under integer keys. The typed setters wrap their
 * argument in a variant and pass it to SetPropertyValueT, which ignores unusable or unchanged
 * values and otherwise adds a change event and stores the value within one update. Loading applies
 * the same acceptance check but writes straight into the map, with no event and no update.
 */
#include "QKKernelProperty.h"

#include "CQKKernel.h"
#include "CQKKernelContext.h"

#include <cmath>
#include <cwchar>

namespace {

bool IsWorkTimeSize(int nKey)
{
    return nKey == KernelPropertyID::HoursPerDay || nKey == KernelPropertyID::HoursPerWeek ||
           nKey == KernelPropertyID::DaysPerMonth;
}

// Booleans count as numbers here, so a stored true and a new integer 1 are the same value.
bool IsNumber(CQKVariant const& value)
{
    switch (value.GetType()) {
    case CQKVariant::vtInt:
    case CQKVariant::vtLong:
    case CQKVariant::vtFloat:
    case CQKVariant::vtDouble:
    case CQKVariant::vtBool: return true;
    default: return false;
    }
}

// Numbers are the same when they are equal as numbers, whatever type each
// was stored as (hours per day 8 over 8.0); a number read back through a
// truncating conversion (8 over 8.5) is not. Texts compare by characters.
bool IsSameValue(CQKVariant const& stored, CQKVariant const& value)
{
    auto Number = [](CQKVariant const& v) {
        return v.GetType() == CQKVariant::vtBool ? (v.AsBoolean() ? 1.0 : 0.0) : v.AsDouble();
    };
    if (IsNumber(stored) && IsNumber(value))
        return Number(stored) == Number(value);
    // A text never equals a number, so setting one over the other is a change.
    if (stored.GetType() != value.GetType())
        return false;
    if (value.GetType() == CQKVariant::vtText)
        return std::wcscmp(stored.AsText(), value.AsText()) == 0;
    return stored == value;
}

}  // namespace

CQKKernelPropertyProp* CQKKernelProperty::Data() { return static_cast<CQKKernelPropertyProp*>(data_x()); }

// Restricts only the three work-time sizes; a value under another key passes whatever its type.
bool CQKKernelProperty::IsAcceptable(int nKey, CQKVariant const& value)
{
    if (!IsWorkTimeSize(nKey))
        return true;
    // Booleans and texts are refused here, although IsNumber accepts booleans.
    auto const type = value.GetType();
    if (type != CQKVariant::vtInt && type != CQKVariant::vtLong && type != CQKVariant::vtDouble &&
        type != CQKVariant::vtFloat)
        return false;
    double const d = value.AsDouble();
    // 7.5 passes; 0, negatives, infinities and NaN do not.
    return std::isfinite(d) && d > 0.0;
}

void CQKKernelProperty::SetPropertyValue(int nKey, int nValue)
{
    CQKVariant value;
    value.SetValue(nValue);
    SetPropertyValueT(nKey, value);
}

void CQKKernelProperty::SetPropertyValue(int nKey, double dValue)
{
    CQKVariant value;
    value.SetValue(dValue);
    SetPropertyValueT(nKey, value);
}

void CQKKernelProperty::SetPropertyValue(int nKey, std::wstring sValue)
{
    CQKVariant value;
    value.SetValue(sValue.c_str());
    SetPropertyValueT(nKey, value);
}

void CQKKernelProperty::SetPropertyValue(int nKey, bool bValue)
{
    CQKVariant value;
    value.SetValue(bValue);
    SetPropertyValueT(nKey, value);
}

void CQKKernelProperty::SetPropertyValueT(int nKey, CQKVariant const& value)
{
    CQKKernelPropertyProp* pData = Data();
    if (pData == nullptr || !IsAcceptable(nKey, value))
        return;
    // A lookup by find adds no entry, so a key not yet stored counts as changed. With integer 8
    // stored, setting 8.0 ends here: no event, and the stored type stays integer.
    auto const found = pData->m_values.find(nKey);
    if (found != pData->m_values.end() && IsSameValue(found->second, value))
        return;
    CQKKernelContext* pContext = GetKernelContext();
    // Both early returns come before this call, so each BeginUpdate meets its EndUpdate. Without a
    // kernel the value is still stored, only without an event.
    pContext->BeginUpdate();
    if (CQKKernel* pKernel = GetKernel())
        pKernel->GetInternalEventManager()->AddEventChangeKernelProperty(nKey);
    pData->m_values[nKey] = value;
    pContext->EndUpdate();
}

// Null means no data or no such key. The pointer leads into the map itself, so writing through it
// skips the check and the event.
CQKVariant* CQKKernelProperty::GetProperty(int nKey)
{
    CQKKernelPropertyProp* pData = Data();
    if (pData == nullptr)
        return nullptr;
    auto const found = pData->m_values.find(nKey);
    return found != pData->m_values.end() ? &found->second : nullptr;
}

void CQKKernelProperty::Serialize(CQKArch* pArchive)
{
    CQKKernelPropertyProp* pData = Data();
    if (pArchive->IsStoring()) {
        *pArchive << static_cast<QKLong>(pData->m_values.size());
        for (auto& [nKey, value] : pData->m_values) {
            *pArchive << static_cast<QKLong>(nKey);
            value.Serialize(*pArchive);
        }
        return;
    }
    QKLong nCount = 0;
    *pArchive >> nCount;
    // A key and a type tag at least per entry.
    if (nCount <= 0 || !GetObjectManager()->CheckReadCount(pArchive, nCount, 8))
        return;
    // Entries merge into the map: keys absent from the archive keep their values.
    for (QKLong i = 0; i < nCount && !pArchive->HasError(); ++i) {
        QKLong nKey = 0;
        *pArchive >> nKey;
        CQKVariant value;
        value.Serialize(*pArchive);
        // A partly read value is not stored, but entries read before the error remain.
        if (pArchive->HasError())
            return;
        // A stored size that no calculation can use keeps the current one.
        if (IsAcceptable(nKey, value))
            pData->m_values[nKey] = std::move(value);
    }
}
