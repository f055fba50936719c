#pragma once
// The context menus on the desktop: the rows of the menu ID as a popover
// menu over the framework view's host widget, pointing at where the
// pointer was last seen; the main loop runs nested until it closes, so
// the command chosen has run when PopupMenu returns.

#include "IQKPopupMenuController.h"

class KQPopupMenuController : public IQKPopupMenuController {
public:
    // Becomes the process's controller while it lives.
    KQPopupMenuController();
    ~KQPopupMenuController() override;
    KQPopupMenuController(KQPopupMenuController const&) = delete;
    KQPopupMenuController& operator=(KQPopupMenuController const&) = delete;

    void PopupMenu(int menuID, CQKView* view, TQKPoint<double>* point) override;
};
