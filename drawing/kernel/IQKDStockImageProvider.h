#pragma once
// Pictures the application lends the drawing kernel by number, painted but
// not owned by it: 7 marks a control point, 8 an active point of a selected
// drawing.

class GYBMContext;

class IQKDStockImageProvider {
public:
    static constexpr int kControlPoint = 7;
    static constexpr int kActivePoint = 8;

    virtual ~IQKDStockImageProvider() = default;
    // Null when the application has no picture for the number.
    virtual GYBMContext* GetSpecialImage(int id) = 0;
};
