/*
 * Turns numbers, units, types and dates into display text and tells listeners when the currency
 * settings change. The constructor copies its texts from the string manager, and the unit and link
 * texts go into tables indexed by enum value. Cost text depends on three stored settings:
 * placement, digits and symbol. Their setters share Change, which marks a difference and asks for
 * a notification; between Begin and End that notification is held back and then sent once.
 */
#include "CVJFormatManager.h"

#include "CQKArch.h"
#include "CQKDate.h"
#include "CVJFormatManagerListener.h"
#include "FormatManagerStrings.h"
#include "IQKStringManager.h"

#include <algorithm>
#include <charconv>
#include <utility>

namespace {

// The value with a fixed number of decimals, as printf's "%.*f" in the "C"
// locale: a negative count means six, more than 15 means 15 (a longer tail
// only shows the binary value's noise).
std::wstring FixedNumber(double value, int digits)
{
    if (digits < 0) digits = 6;
    if (digits > CVJFormatManager::kMaxShownDigits) digits = CVJFormatManager::kMaxShownDigits;
    // The longest fixed form of a double: 309 integer digits, a sign, a point
    // and the decimals.
    char text[400];
    // to_chars ignores the locale; 1234.5 with 2 digits gives 1234.50. The 400 characters cover
    // 309 + 1 + 1 + 15 = 326.
    const auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, digits);
    if (error != std::errc{}) return {};
    return std::wstring(text, end);
}

std::wstring Text(IQKStringManager& strings, EFormatManagerString which)
{
    const wchar_t* text = strings.GetString(FormatManagerStringHandle(which));
    return text != nullptr ? text : L"";
}

std::wstring SymbolOf(const wchar_t* symbol)
{
    return symbol != nullptr ? symbol : L"";
}

}  // namespace

// The minus stays with the number: -5 with 2 digits and the symbol $ gives $-5.00.
std::wstring GetFormatedCostStringForMAC_Left(double value, int digits, const wchar_t* symbol)
{
    return SymbolOf(symbol) + FixedNumber(value, digits);
}

std::wstring GetFormatedCostStringForMAC_Right(double value, int digits, const wchar_t* symbol)
{
    return FixedNumber(value, digits) + SymbolOf(symbol);
}

std::wstring GetFormatedCostStringForMAC_LeftSpace(double value, int digits, const wchar_t* symbol)
{
    return SymbolOf(symbol) + L" " + FixedNumber(value, digits);
}

std::wstring GetFormatedCostStringForMAC_RightSpace(double value, int digits, const wchar_t* symbol)
{
    return FixedNumber(value, digits) + L" " + SymbolOf(symbol);
}

CVJFormatManager::CVJFormatManager() : CVJFormatManager(IQKStringManager::GetInstance()) {}

CVJFormatManager::CVJFormatManager(IQKStringManager& strings)
{
    using S = EFormatManagerString;
    // The order is the index GetTimeString uses, so it has to follow EVJStdTime; the rate table
    // keeps the same order.
    m_durationSymbols = {Text(strings, S::MinSymbol), Text(strings, S::HourSymbol), Text(strings, S::DaySymbol),
                         Text(strings, S::WeekSymbol), Text(strings, S::MonthSymbol)};
    m_rateSymbols = {Text(strings, S::LMinSymbol), Text(strings, S::LHourSymbol), Text(strings, S::LDaySymbol),
                     Text(strings, S::LWeekSymbol), Text(strings, S::LMonthSymbol)};
    m_material = Text(strings, S::ResourceTypeMaterial);
    m_worker = Text(strings, S::ResourceTypeWorker);
    m_linkTypes = {Text(strings, S::LinkTypeStartToStart), Text(strings, S::LinkTypeStartToFinish),
                   Text(strings, S::LinkTypeFinishToStart), Text(strings, S::LinkTypeFinishToFinish)};
    m_currencySymbol = Text(strings, S::DefaultCurrencySymbol);
}

void CVJFormatManager::Serialize(CQKArch* archive)
{
    // The reading branch takes the three fields in the order written here; a change to one side
    // needs the same change on the other.
    if (archive->IsStoring()) {
        *archive << static_cast<int>(m_costPlacement) << static_cast<int>(m_currencyDigits) << m_currencySymbol;
        return;
    }
    // Placement, digits and the symbol's byte count: a cut item is refused
    // before anything is read.
    if (!archive->CheckCountBeforeRead(3, 4)) return;
    int placement = 0;
    int digits = 0;
    std::wstring symbol;
    *archive >> placement >> digits >> symbol;
    // A damaged item changes nothing; the loader sees the archive's error.
    if (archive->HasError()) return;
    // Set directly and not through the setters, so loading notifies no listener. The cast does not
    // check the placement; FormatCost's default case takes unknown values.
    m_costPlacement = static_cast<EVJCostPlaceFormat>(placement);
    m_currencyDigits = digits;
    m_currencySymbol = std::move(symbol);
}

std::wstring CVJFormatManager::StrDur(double value, const std::wstring& symbol)
{
    return FixedNumber(value, 1) + L" " + symbol;
}

std::wstring CVJFormatManager::FormatDuration(double value, EVJStdTime unit)
{
    return StrDur(value, GetTimeString(unit, true));
}

std::wstring CVJFormatManager::FormatCost(double value)
{
    const wchar_t* symbol = m_currencySymbol.c_str();
    switch (m_costPlacement) {
    case eVJCostPlaceLeft:
        return GetFormatedCostStringForMAC_Left(value, m_currencyDigits, symbol);
    case eVJCostPlaceRight:
        return GetFormatedCostStringForMAC_Right(value, m_currencyDigits, symbol);
    case eVJCostPlaceLeftSpace:
        return GetFormatedCostStringForMAC_LeftSpace(value, m_currencyDigits, symbol);
    default:
        return GetFormatedCostStringForMAC_RightSpace(value, m_currencyDigits, symbol);
    }
}

std::wstring CVJFormatManager::FormatCostPerTime(double value, EVJStdTime unit)
{
    // The unit comes from the rate table here, while FormatDuration uses the duration table.
    return FormatCost(value) + L"/" + GetTimeString(unit, false);
}

std::wstring CVJFormatManager::FormatPercent(double value)
{
    // The value is a percentage already: 45 gives 45 %, and 0.45 gives 0 %.
    return FixedNumber(value, 0) + L" %";
}

std::wstring CVJFormatManager::FormatResourceType(EVJResType type)
{
    return type == eVJResTypeMaterial ? m_material : m_worker;
}

std::wstring CVJFormatManager::FormatLinkType(EVJLinkType type)
{
    // A negative type becomes a very large unsigned index, so one comparison refuses both ends.
    const auto index = static_cast<std::size_t>(type);
    return index < m_linkTypes.size() ? m_linkTypes[index] : std::wstring{};
}

std::wstring CVJFormatManager::FormatDate(double date)
{
    std::wstring text;
    FormatDateBySystemSettings(text, 1, date);
    return text;
}

void CVJFormatManager::AddListener(CVJFormatManagerListener* listener)
{
    // The qualified name reaches the base class; a plain call would find this method again and
    // recurse without end.
    CObserverBroadcaster<_FormatManager_>::AddListener(listener);
}

void CVJFormatManager::BeginChangeCurrencyFormat()
{
    // A flag and not a count: pairs do not nest, and the first End closes the batch.
    m_changed = false;
    m_changing = true;
}

void CVJFormatManager::EndChangeCurrencyFormat()
{
    m_changing = false;
    if (m_changed) NotifyChangeCurrencyFormat();
}

std::wstring CVJFormatManager::GetTimeString(EVJStdTime unit, bool durationSymbol)
{
    const auto index = static_cast<std::size_t>(unit);
    if (index >= kUnitCount) return {};
    return durationSymbol ? m_durationSymbols[index] : m_rateSymbols[index];
}

template <typename T>
void CVJFormatManager::Change(T& field, T value)
{
    // Compared before the move. The mark is not taken back within a batch: digits going from 2 to
    // 3 and back to 2 still notify at the end.
    if (field != value) m_changed = true;
    field = std::move(value);
    NotifyChangeCurrencyFormat();
}

void CVJFormatManager::SetCostFormat(EVJCostPlaceFormat placement)
{
    Change(m_costPlacement, placement);
}

void CVJFormatManager::SetCurrencyDigits(int digits)
{
    Change(m_currencyDigits, digits);
}

void CVJFormatManager::SetCurrencySymbol(std::wstring symbol)
{
    Change(m_currencySymbol, std::move(symbol));
}

void CVJFormatManager::NotifyChangeCurrencyFormat()
{
    if (m_changing || !m_changed) return;
    // Cleared before the calls, or a listener that sets a value already held would start another
    // round, and so on without end.
    m_changed = false;
    // A listener may leave during the call: walk a copy, skip those gone.
    const auto listeners = GetListeners();
    for (CObserverListener<_FormatManager_>* listener : listeners) {
        const auto& current = GetListeners();
        if (std::find(current.begin(), current.end(), listener) == current.end()) continue;
        // The cast comes after the membership check because a listener that left may be destroyed.
        if (auto* formatListener = dynamic_cast<CVJFormatManagerListener*>(listener))
            formatListener->OnCurrencyFormatChanged();
    }
}
