/*
 * Finds control pictures in the program's compiled-in resources and keeps each one for later
 * calls. Picture registers the resources on its first call, turns the name into a resource path,
 * checks that it exists and loads the texture. Append draws the result and accepts the null that
 * Picture gives for a missing one.
 */
#include "KQControlPictures.h"

#include <gio/gio.h>

#include <map>

extern "C" void ventomap_controls_register_resource(void);

namespace kq_control_pictures {

constexpr char kPrefix[] = "/org/ventomap/Ventomap/controls/";

Glib::RefPtr<Gdk::Texture> Picture(std::string const& name)
{
    // A static initialiser runs once, before any path is looked up.
    static bool const registered = [] {
        ventomap_controls_register_resource();
        return true;
    }();
    static std::map<std::string, Glib::RefPtr<Gdk::Texture>> cache;
    if (!registered || name.empty())
        return {};
    if (auto const found = cache.find(name); found != cache.end())
        return found->second;
    // "btnCloseBlack" gets the prefix and ".png"; a name that starts with a slash is used as it
    // stands, so it must carry its own extension.
    std::string const path = name.front() == '/' ? name : kPrefix + name + ".png";
    Glib::RefPtr<Gdk::Texture> picture;
    // The toolkit ends the program on a resource that is not there: an
    // unknown name is a missing picture instead.
    gsize size = 0;
    guint32 flags = 0;
    if (g_resources_get_info(path.c_str(), G_RESOURCE_LOOKUP_FLAGS_NONE, &size, &flags, nullptr))
        picture = Gdk::Texture::create_from_resource(path);
    // Missing pictures are cached as null too, so a resource registered after the first failed
    // lookup is not found under that name.
    cache[name] = picture;
    return picture;
}

void Append(Glib::RefPtr<Gtk::Snapshot> const& snapshot, Glib::RefPtr<Gdk::Texture> const& picture, int x, int y,
            int width, int height)
{
    if (picture)
        snapshot->append_texture(picture, Gdk::Rectangle(x, y, width, height));
}

}  // namespace kq_control_pictures
