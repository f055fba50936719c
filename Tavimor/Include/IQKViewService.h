#pragma once
// What a host view offers the views it shows beyond the screen itself: the
// colours of its background, the look of the rubber band and of selected
// rectangles, system colours and the faces of header buttons, check boxes
// and tree disclosure buttons.
//
// Each library that draws gives its own look where the host offers none:
// the draw manager's CQKDDefaultViewService for the page, the band and the
// selection frame, the grid's CQKDrawnViewService for colours and faces. So
// every operation has a neutral answer here (white, black, nothing drawn),
// and a service overrides what it draws.

#include "GY_COLOR.h"
#include "QKTypes.h"
#include "TQKRect.h"

class CGYBrush;
class CGYPen;
class IGYGraphics;

class IQKViewService {
public:
    IQKViewService() = default;
    IQKViewService(IQKViewService const&) = default;
    IQKViewService& operator=(IQKViewService const&) = default;
    virtual ~IQKViewService() = default;

    // The background colours; the first fills the page.
    virtual GY_COLOR GetBackgroundColor(int /*index*/) const
    {
        GY_COLOR white;
        white = QKULong{0xFFFFFF};
        return white;
    }
    // The rubber band of an area selection, in device units.
    virtual void DrawSelectionRect(IGYGraphics* /*graphics*/, TQKRect<double> const& /*rect*/) {}
    // The frame around a selected rectangle, filled with the brush and
    // edged with the pen; a null pen or brush takes the service's own.
    virtual void DrawSelectedRect(IGYGraphics* /*graphics*/, TQKRect<double> const& /*rect*/, CGYPen const* /*pen*/,
                                  CGYBrush const* /*brush*/)
    {
    }
    void DrawSelectedRect(IGYGraphics* graphics, TQKRect<double> const& rect)
    {
        DrawSelectedRect(graphics, rect, nullptr, nullptr);
    }

    // A 0x00BBGGRR colour: 0 and 3 the window's (white here), 1 the
    // selection's, anything else text black.
    virtual QKULong GetSystemColor(int index) const { return index == 0 || index == 3 ? 0xFFFFFF : 0; }
    // States 0 to 3 a bevelled button, 4 to 6 a plain header face, 7 a
    // selected one; other states draw nothing.
    virtual void Draw3dButton(IGYGraphics* /*graphics*/, TQKRect<double> const& /*rect*/, int /*state*/) {}
    virtual void DrawCheckBox(IGYGraphics* /*graphics*/, TQKRect<double> const& /*rect*/, bool /*checked*/) {}
    virtual void DrawTreeNodeBtn(IGYGraphics* /*graphics*/, TQKRect<double> const& /*rect*/, bool /*expanded*/) {}
};
