#pragma once
// The texts of the small window controls, registered by name at start-up.

class IQKStringManager;

enum class EControlString {
    ClipartImages,
    Count,
};

void RegisterControlStrings(IQKStringManager& strings);
// The text in the interface language; English before registration.
const wchar_t* ControlString(EControlString text);
