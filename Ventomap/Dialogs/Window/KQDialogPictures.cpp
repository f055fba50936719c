/*
 * Turns a picture's bare name into its resource path, registering the bundle once, before the
 * first path is returned.
 */
#include "KQDialogPictures.h"

extern "C" void ventomap_dialog_pictures_register_resource(void);

namespace kq_dialog_pictures {

std::string PathOf(std::string const& name)
{
    static bool const registered = [] {
        ventomap_dialog_pictures_register_resource();
        return true;
    }();
    return registered ? "/org/ventomap/Ventomap/dialogs/" + name + ".png" : std::string();
}

}  // namespace kq_dialog_pictures
