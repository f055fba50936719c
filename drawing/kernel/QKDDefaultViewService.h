#pragma once
// The view service of a draw manager whose host offers none: a white page,
// a translucent blue rubber band with a solid edge, a thin blue frame.

#include "IQKViewService.h"

class CQKDDefaultViewService : public IQKViewService {
public:
    GY_COLOR GetBackgroundColor(int index) const override;
    void DrawSelectionRect(IGYGraphics* graphics, TQKRect<double> const& rect) override;
    using IQKViewService::DrawSelectedRect;
    // Without a brush the frame is left unfilled.
    void DrawSelectedRect(IGYGraphics* graphics, TQKRect<double> const& rect, CGYPen const* pen,
                          CGYBrush const* brush) override;

    // 0xAABBGGRR words.
    static constexpr QKULong kBackground = 0xFFFFFF;
    static constexpr QKULong kBandFill = 0x40D07830;
    static constexpr QKULong kBandEdge = 0xFFD07830;
};
