#pragma once
// Pictures the application lends the drawing kernel by number, painted but
// not owned by it: 7 marks a control point, 8 an active point of a selected
// drawing.

class GYBMContext;

class IQKDSpecialImageProvider {
public:
    static constexpr int kControlPoint = 7;
    static constexpr int kActivePoint = 8;

    virtual ~IQKDSpecialImageProvider() = default;
    // Null when the application has no picture for the number.
    virtual GYBMContext* GetSpecialImage(int id) = 0;
};
