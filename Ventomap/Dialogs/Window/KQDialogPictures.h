#pragma once
// The export wizard's and the tools palette's pictures, from their own
// resource bundle (registered on first use), as resource paths the
// controls' picture lookup takes.

#include <string>

namespace kq_dialog_pictures {

// "btnRect" -> "/org/ventomap/Ventomap/dialogs/btnRect.png".
std::string PathOf(std::string const& name);

}  // namespace kq_dialog_pictures
