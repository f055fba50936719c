/*
 * Builds the update page's address from the preferences and the version, asks the user, and opens
 * it only after a Yes.
 */
#include "KQUpdateCheck.h"

#include "DesktopLauncher.h"
#include "Utf16Text.h"

std::wstring KQUpdateVersionDigits(std::wstring_view version)
{
    std::wstring digits;
    for (wchar_t const c : version)
        if (c != L'.')
            digits += c;
    // Counted after the dots are gone: "5.1.2" leaves three characters and gets the "0", "10.2.1"
    // leaves four and does not.
    if (digits.size() <= 3)
        digits += L'0';
    return digits;
}

std::wstring KQUpdateAddress(std::wstring_view address, std::wstring_view version)
{
    // Without this, the digits alone would pass for an address.
    if (address.empty())
        return {};
    return std::wstring(address) + KQUpdateVersionDigits(version);
}

EKQUpdateCheck KQRunUpdateCheck(std::wstring_view address, std::wstring_view version, SKQUpdateDesk const& desk,
                                platform::desktop::DesktopLauncher& launcher)
{
    std::wstring const page = KQUpdateAddress(address, version);
    if (page.empty()) {
        if (desk.tellPackages)
            desk.tellPackages();
        return EKQUpdateCheck::NoAddress;
    }
    // A missing question counts as No.
    if (!desk.ask || !desk.ask(page))
        return EKQUpdateCheck::Declined;
    return launcher.OpenUri(platform::text::WideToUtf8(page)) ? EKQUpdateCheck::Opened : EKQUpdateCheck::NotOpened;
}
