#pragma once
// Where the parts of a topic go: its auto-number, marker icons, picture and
// text, arranged by the style's arrangement, alignment and padding inside
// the margins and the room its shape adds. A pure calculation of part sizes
// and style values, so the topic data manager, the draw managers and the
// tests share one arithmetic.

#include <string>

#include "TQKPoint.h"
#include "TQKRect.h"
#include "TQKSize.h"

class CQKDStyle;

// The style values the layout reads, with the defaults that hold when a
// style is missing or lacks the attribute.
struct SKQTopicStyleValues {
    TQKRect<double> margins{20.0, 20.0, 20.0, 20.0};
    double padding = 5.0;
    int arrangement = 0;  // 0 picture left, 1 right, 2 above, 3 below the text
    int alignment = -1;   // as stored; -1 when the style holds none
    int shape = 2;        // EShapeType
};

struct SKQTopicParts {
    TQKSize<double> number{0.0, 0.0};
    TQKSize<double> icons{0.0, 0.0};
    TQKSize<double> picture{0.0, 0.0};
    TQKSize<double> text{0.0, 0.0};
};

struct SKQTopicLayout {
    TQKSize<double> outer{0.0, 0.0};
    TQKRect<double> content{0.0, 0.0, 0.0, 0.0};
    TQKPoint<double> numberOrigin{0.0, 0.0};
    TQKPoint<double> iconsOrigin{0.0, 0.0};
    TQKPoint<double> pictureOrigin{0.0, 0.0};
    TQKPoint<double> textOrigin{0.0, 0.0};
};

namespace KQTopicLayout {

// The icon row's size: n icons of w x h with 2 units between neighbours.
TQKSize<double> IconRowSize(int count, double width, double height);

// The values of a style (null: every default).
SKQTopicStyleValues ReadStyle(CQKDStyle* style);

// The margins of a style; 20 on every side when it holds none.
TQKRect<double> Margins(CQKDStyle* style);

SKQTopicLayout Arrange(SKQTopicParts const& parts, SKQTopicStyleValues const& values);

}  // namespace KQTopicLayout
