#pragma once
// The platform's look as a hosting view offers it to what draws inside the
// view: system colours and the faces of header buttons, check boxes and
// tree disclosure buttons. A host without a themed look answers with the
// drawn look of the grid library (CQKDrawnViewService).

#include "QKTypes.h"
#include "TQKRect.h"

class IGYGraphics;

class IQKViewService {
public:
    IQKViewService() = default;
    IQKViewService(IQKViewService const&) = default;
    IQKViewService& operator=(IQKViewService const&) = default;
    virtual ~IQKViewService() = default;

    // A 0x00BBGGRR colour: 0 and 3 window white, 1 the selection blue,
    // anything else black.
    virtual QKULong GetSystemColor(int index) const = 0;
    // States 0 to 3 a bevelled button, 4 to 6 a plain header face, 7 a
    // selected one; other states draw nothing.
    virtual void Draw3dButton(IGYGraphics* graphics, TQKRect<double> const& rect, int state) = 0;
    virtual void DrawCheckBox(IGYGraphics* graphics, TQKRect<double> const& rect, bool checked) = 0;
    virtual void DrawTreeNodeBtn(IGYGraphics* graphics, TQKRect<double> const& rect, bool expanded) = 0;
};
