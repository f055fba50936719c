#pragma once
// Shows a tip at once, at the pointer, for code that has only a framework
// view (the outline's cells, the map's draw manager): the view's
// controller shows it in its host's tip panel. Hiding always hides, and
// an empty text hides too.

#include <string>

class CQKView;

class IQKToolTipController {
public:
    virtual ~IQKToolTipController() = default;

    virtual void SetToolTip(std::wstring text, CQKView* view) = 0;
    virtual void RemoveToolTip(CQKView* view) = 0;

    // The one process-wide controller.
    static IQKToolTipController* GetToolTipController();
};
