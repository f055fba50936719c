#pragma once
// The document's format manager. Symbols come from the string manager once,
// when it is made, so they follow the language of that moment. Numbers have
// a full stop and no grouping whatever the process locale.
//
// Item 60 is stored as it was read: a placement outside 0 to 3 is shown as
// 3, more than 15 currency digits as 15, fewer than 0 as 6.

#include "CObserverBroadcaster.h"
#include "IVJFormatManager.h"

#include <array>

class IQKStringManager;
struct _FormatManager_;

class CVJFormatManager : public IVJFormatManager, public CObserverBroadcaster<_FormatManager_> {
public:
    static constexpr int kMaxShownDigits = 15;

    // The texts of the handles that RegisterFormatManagerStrings gave out.
    CVJFormatManager();
    explicit CVJFormatManager(IQKStringManager& strings);

    void Serialize(CQKArch* archive) override;

    std::wstring FormatDuration(double value, EVJStdTime unit) override;
    std::wstring FormatCost(double value) override;
    std::wstring FormatCostPerTime(double value, EVJStdTime unit) override;
    std::wstring FormatPercent(double value) override;
    std::wstring FormatResourceType(EVJResType type) override;
    std::wstring FormatLinkType(EVJLinkType type) override;
    std::wstring FormatDate(double date) override;

    void AddListener(CVJFormatManagerListener* listener) override;
    void BeginChangeCurrencyFormat() override;
    void EndChangeCurrencyFormat() override;

    std::wstring GetTimeString(EVJStdTime unit, bool durationSymbol) override;

    void SetCostFormat(EVJCostPlaceFormat placement) override;
    EVJCostPlaceFormat GetCostFormat() override { return m_costPlacement; }
    void SetCurrencyDigits(int digits) override;
    int GetCurrencyDigits() override { return m_currencyDigits; }
    void SetCurrencySymbol(std::wstring symbol) override;
    std::wstring GetCurrencySymbol() override { return m_currencySymbol; }

    void NotifyChangeCurrencyFormat();
    // "%.1f %ls" of the value and the symbol.
    static std::wstring StrDur(double value, const std::wstring& symbol);

private:
    static constexpr std::size_t kUnitCount = 5;

    template <typename T>
    void Change(T& field, T value);

    bool m_changing = false;
    bool m_changed = false;
    std::array<std::wstring, kUnitCount> m_durationSymbols;  // by EVJStdTime
    std::array<std::wstring, kUnitCount> m_rateSymbols;
    std::wstring m_material;
    std::wstring m_worker;
    std::array<std::wstring, 4> m_linkTypes;  // by EVJLinkType
    EVJCostPlaceFormat m_costPlacement = eVJCostPlaceRightSpace;
    int m_currencyDigits = 2;
    std::wstring m_currencySymbol;
};

// The cost text of each placement: value with `digits` decimals (6 when
// negative) and the symbol; a null symbol counts as empty.
std::wstring GetFormatedCostStringForMAC_Left(double value, int digits, const wchar_t* symbol);
std::wstring GetFormatedCostStringForMAC_Right(double value, int digits, const wchar_t* symbol);
std::wstring GetFormatedCostStringForMAC_LeftSpace(double value, int digits, const wchar_t* symbol);
std::wstring GetFormatedCostStringForMAC_RightSpace(double value, int digits, const wchar_t* symbol);
