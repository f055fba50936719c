#pragma once
// The flags of text drawn in a box (IGYGraphics::DrawString with a box), as
// drawings and their styles store them:
//
//   0x1          right-to-left line direction
//   0x2          vertical: lines run down the box, the box's width and
//                height swap roles
//   bits 16-17   horizontal flush: 1 centred, 2 to the end of the line,
//                0 and 3 to its start
//   bits 18-19   vertical alignment: 1 centred, 2 bottom, 0 and 3 top

#include "GYTextLayout.h"

struct GYBoxTextFlags {
    enum class VerticalAlign { Top, Centre, Bottom };

    static constexpr int kRightToLeft = 0x1;
    static constexpr int kVertical = 0x2;
    static constexpr int kCentred = 0x10000;
    static constexpr int kFlushEnd = 0x20000;
    static constexpr int kMiddle = 0x40000;
    static constexpr int kBottom = 0x80000;

    explicit GYBoxTextFlags(int flags)
        : rightToLeft((flags & kRightToLeft) != 0),
          vertical((flags & kVertical) != 0),
          flush(FlushOf((flags >> 16) & 3)),
          verticalAlign(AlignOf((flags >> 18) & 3))
    {
    }

    bool rightToLeft;
    bool vertical;
    GYTextLayout::Flush flush;
    VerticalAlign verticalAlign;

private:
    static GYTextLayout::Flush FlushOf(int bits)
    {
        return bits == 1 ? GYTextLayout::Flush::Centre : bits == 2 ? GYTextLayout::Flush::End
                                                                   : GYTextLayout::Flush::Start;
    }
    static VerticalAlign AlignOf(int bits)
    {
        return bits == 1 ? VerticalAlign::Centre : bits == 2 ? VerticalAlign::Bottom : VerticalAlign::Top;
    }
};
