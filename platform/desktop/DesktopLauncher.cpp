/*
 * Opens URIs and looks up default applications through GIO. Each call is self-contained: it turns
 * GLib's results into standard strings and gives back the objects and errors it received before
 * returning, so no GLib ownership reaches the caller.
 */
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

    std::string DefaultHandlerOf(const std::string& path) override
    {
        if (path.empty()) return {};
        // The type is guessed from the name and the first bytes, as the
        // file manager guesses it before it opens the file.
        GFile* file = g_file_new_for_path(path.c_str());
        // With no error slot passed, a missing or unreadable file shows only as a null info, which
        // leads to the guess by name below.
        GFileInfo* info = g_file_query_info(file, G_FILE_ATTRIBUTE_STANDARD_CONTENT_TYPE, G_FILE_QUERY_INFO_NONE,
                                            nullptr, nullptr);
        std::string type;
        if (info != nullptr) {
            // The text belongs to the info object, so it is copied before the unref.
            if (const char* found = g_file_info_get_content_type(info)) type = found;
            g_object_unref(info);
        }
        g_object_unref(file);
        if (type.empty()) {
            // Without data the guess rests on the name alone, so a path that does not exist can
            // still find a handler.
            gchar* guessed = g_content_type_guess(path.c_str(), nullptr, 0, nullptr);
            if (guessed != nullptr) type = guessed;
            g_free(guessed);
        }
        if (type.empty()) return {};
        GAppInfo* application = g_app_info_get_default_for_type(type.c_str(), FALSE);
        if (application == nullptr) return {};
        const char* id = g_app_info_get_id(application);
        // The ID may be null and belongs to the application object: copy it first, then release.
        std::string result = id != nullptr ? id : "";
        g_object_unref(application);
        return result;
    }
};

}  // namespace

std::unique_ptr<DesktopLauncher> DesktopLauncher::CreateGio()
{
    return std::make_unique<GioDesktopLauncher>();
}

}  // namespace platform::desktop
