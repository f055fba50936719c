#pragma once
// The update check: the address the preferences name, with this version's
// digits appended, opened in the browser only after the user agreed to a
// question that shows it. Nothing is downloaded or run here; without an
// address the user is told that updates come with the system's packages.

#include <functional>
#include <string>
#include <string_view>

namespace platform::desktop {
class DesktopLauncher;
}

// The version without its dots, one "0" appended when that leaves three
// digits or fewer: "5.1" gives "510", "5.1.2" gives "5120".
std::wstring KQUpdateVersionDigits(std::wstring_view version);

// The address to ask about: the preferences' address followed by the
// digits; empty when no address is set.
std::wstring KQUpdateAddress(std::wstring_view address, std::wstring_view version);

enum class EKQUpdateCheck {
    // No address: the user was told where updates come from.
    NoAddress,
    // The user said No; nothing was opened.
    Declined,
    Opened,
    // The desktop opened nothing.
    NotOpened,
};

struct SKQUpdateDesk {
    // Shows the address and answers Yes or No.
    std::function<bool(std::wstring const& address)> ask;
    // No address is set.
    std::function<void()> tellPackages;
};

EKQUpdateCheck KQRunUpdateCheck(std::wstring_view address, std::wstring_view version, SKQUpdateDesk const& desk,
                                platform::desktop::DesktopLauncher& launcher);
