#pragma once
// Turns a document's project values into the texts a user sees, and keeps
// the document's currency settings (item 60 of the native document).
// Values are shown in the unit the caller names; nothing is converted.

#include "IQKSerializationItem.h"
#include "KJLinkType.h"
#include "VJCostPlaceFormat.h"
#include "VJResType.h"
#include "VJStdTime.h"

#include <string>

class CVJFormatManagerListener;

class IVJFormatManager : public IQKSerializationItem {
public:
    static constexpr QKLong kItemCode = 60;

    QKLong GetCode() const override { return kItemCode; }

    // "2.5 d": one decimal, a blank, the unit's duration symbol.
    virtual std::wstring FormatDuration(double value, EVJStdTime unit) = 0;
    // The number with the currency digits and the symbol where the
    // placement puts it.
    virtual std::wstring FormatCost(double value) = 0;
    // "12.50 $/h".
    virtual std::wstring FormatCostPerTime(double value, EVJStdTime unit) = 0;
    // "50 %" for 49.6: the value is a percentage already.
    virtual std::wstring FormatPercent(double value) = 0;
    virtual std::wstring FormatResourceType(EVJResType type) = 0;
    virtual std::wstring FormatLinkType(EVJLinkType type) = 0;
    // The short date style of the user's locale, without a time.
    virtual std::wstring FormatDate(double date) = 0;

    virtual void AddListener(CVJFormatManagerListener* listener) = 0;
    // Setters between the two are told to listeners once, at the end.
    virtual void BeginChangeCurrencyFormat() = 0;
    virtual void EndChangeCurrencyFormat() = 0;

    // The unit's duration symbol ("d"), or its rate symbol when
    // durationSymbol is false; empty for a unit outside 0 to 4.
    virtual std::wstring GetTimeString(EVJStdTime unit, bool durationSymbol) = 0;

    virtual void SetCostFormat(EVJCostPlaceFormat placement) = 0;
    virtual EVJCostPlaceFormat GetCostFormat() = 0;
    virtual void SetCurrencyDigits(int digits) = 0;
    virtual int GetCurrencyDigits() = 0;
    virtual void SetCurrencySymbol(std::wstring symbol) = 0;
    virtual std::wstring GetCurrencySymbol() = 0;
};
