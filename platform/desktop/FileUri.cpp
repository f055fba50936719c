/*
 * Converts between paths and file: URIs with GLib, turning its null results into empty optionals.
 */
#include "FileUri.h"

#include <glib.h>

namespace platform::desktop {
namespace {

// Takes ownership of the text and frees it after copying.
std::optional<std::string> Take(gchar* text)
{
    if (text == nullptr) return std::nullopt;
    std::string result(text);
    g_free(text);
    return result;
}

}  // namespace

std::optional<std::string> FileUriOfPath(const std::string& path)
{
    if (path.empty()) return std::nullopt;
    if (g_path_is_absolute(path.c_str())) return Take(g_filename_to_uri(path.c_str(), nullptr, nullptr));
    gchar* absolute = g_canonicalize_filename(path.c_str(), nullptr);
    std::optional<std::string> uri = Take(g_filename_to_uri(absolute, nullptr, nullptr));
    g_free(absolute);
    return uri;
}

std::optional<std::string> PathOfFileUri(const std::string& uri)
{
    return Take(g_filename_from_uri(uri.c_str(), nullptr, nullptr));
}

}  // namespace platform::desktop
