#pragma once
// The look a grid draws with when its host has no themed one: flat header
// faces with a blue rule, a framed check box and a filled disclosure
// triangle, all drawn with paths on the grid's own device.

#include "GY_COLOR.h"
#include "IQKViewService.h"

class CQKDrawnViewService : public IQKViewService {
public:
    static constexpr QKULong kWindow = 0xFFFFFF;
    static constexpr QKULong kSelection = 0x6A240A;
    static constexpr QKULong kHeaderRule = 0xFF0000;
    static constexpr QKULong kSelectedFace = 0xFF9696;

    QKULong GetSystemColor(int index) const override;
    void Draw3dButton(IGYGraphics* graphics, TQKRect<double> const& rect, int state) override;
    void DrawCheckBox(IGYGraphics* graphics, TQKRect<double> const& rect, bool checked) override;
    void DrawTreeNodeBtn(IGYGraphics* graphics, TQKRect<double> const& rect, bool expanded) override;

    static GY_COLOR Colour(QKULong colorref);

private:
    static void DrawBevel(IGYGraphics* graphics, TQKRect<double> const& rect);
    static void DrawHeaderRule(IGYGraphics* graphics, TQKRect<double> const& rect);
    static void Fill(IGYGraphics* graphics, TQKRect<double> const& rect, QKULong colorref);
};
