#pragma once
// Hands an address (a URI) to the desktop: the handler the user chose for
// its scheme or file type opens it. Nothing goes through a shell.

#include <memory>
#include <string>

namespace platform::desktop {

class DesktopLauncher {
public:
    DesktopLauncher() = default;
    DesktopLauncher(const DesktopLauncher&) = delete;
    DesktopLauncher& operator=(const DesktopLauncher&) = delete;
    virtual ~DesktopLauncher() = default;

    // True when a handler took the URI.
    virtual bool OpenUri(const std::string& uri) = 0;

    // The desktop entry ID ("name.desktop") of the application that opens
    // the file by default; empty when none is known.
    virtual std::string DefaultHandlerOf(const std::string& /*path*/) { return {}; }

    // GIO's default handler for the URI's scheme or content type; the handler
    // is started with an argument vector.
    static std::unique_ptr<DesktopLauncher> CreateGio();
};

}  // namespace platform::desktop
