#pragma once
// The page controller's user-interface texts, registered by name at
// start-up.

class IQKStringManager;

enum class EControllerString {
    TopicsColumn,
    SymbolsColumn,
    ApplyingTheme,
    Processing,
    StartDate,
    DueDate,
    Duration,
    Complete,
    Resources,
    DurationHours,
    DurationDays,
    DurationWeeks,
    DurationMonths,
    Count,
};

void RegisterControllerStrings(IQKStringManager& strings);

// The text in the interface language; the English default before
// registration.
const wchar_t* ControllerString(EControllerString text);
