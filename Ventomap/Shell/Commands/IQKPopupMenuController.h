#pragma once
// Shows a context menu (an ID of KQContextMenus) over a framework view at
// the pointer, whatever point is passed; returns when the menu closed and
// the command chosen, if any, has run. The window layer provides the
// controller; without one (no display) nothing is shown.

#include "TQKPoint.h"

class CQKView;

class IQKPopupMenuController {
public:
    virtual ~IQKPopupMenuController() = default;
    // An ID outside 0 to 23 or a view with no window shows nothing.
    virtual void PopupMenu(int menuID, CQKView* view, TQKPoint<double>* point) = 0;

    // The process's controller; null until the window layer set one.
    static IQKPopupMenuController* GetPopupMenuController();
    static void SetPopupMenuController(IQKPopupMenuController* controller);
};
