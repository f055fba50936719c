#include "DesktopLauncher.h"

#include <gio/gio.h>

namespace platform::desktop {
namespace {

class GioDesktopLauncher final : public DesktopLauncher {
public:
    bool OpenUri(const std::string& uri) override
    {
        if (uri.empty()) return false;
        GError* error = nullptr;
        const bool opened = g_app_info_launch_default_for_uri(uri.c_str(), nullptr, &error);
        if (error != nullptr) g_error_free(error);
        return opened;
    }
};

}  // namespace

std::unique_ptr<DesktopLauncher> DesktopLauncher::CreateGio()
{
    return std::make_unique<GioDesktopLauncher>();
}

}  // namespace platform::desktop
