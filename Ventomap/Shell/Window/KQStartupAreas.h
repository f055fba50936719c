#pragma once
// The start-up picture's clickable areas: where each button sits in the
// picture, and its click area (an ellipse, or a circle, inside a rectangle
// of the button's coordinates). Data/tools/make_startup_picture.py draws
// the picture from the same numbers; change both together.

#include <array>
#include <optional>

#include "DialogStrings.h"
#include "KQHitShape.h"

enum class EKQStartupChoice {
    GettingStarted,
    NewMap,
    FromTemplate,
    Open,
    LastEdited,
    Outline,
    Brainstorming,
    Close,
};

struct SKQStartupArea {
    EKQStartupChoice choice;
    // The button's origin in the picture.
    int originX;
    int originY;
    // 1 an ellipse, 2 a circle, inside the rectangle.
    int shape;
    int x;
    int y;
    int width;
    int height;
    // The help is not built yet: shown, not clickable.
    bool enabled;
    // The area's label; Count for none (the close area draws a cross).
    EDialogString label;
};

inline constexpr int kStartupPictureWidth = 600;
inline constexpr int kStartupPictureHeight = 400;

inline constexpr std::array<SKQStartupArea, 8> kStartupAreas = {{
    {EKQStartupChoice::GettingStarted, 420, 306, 1, 31, 6, 110, 70, false, EDialogString::StartupGettingStarted},
    {EKQStartupChoice::NewMap, 20, 90, 1, 52, 22, 112, 72, true, EDialogString::StartupNewMap},
    {EKQStartupChoice::FromTemplate, 200, 80, 1, 26, 37, 130, 83, true, EDialogString::StartupFromTemplate},
    {EKQStartupChoice::Open, 370, 95, 1, 25, 7, 124, 79, true, EDialogString::StartupOpen},
    {EKQStartupChoice::LastEdited, 60, 215, 1, 10, 2, 120, 76, true, EDialogString::StartupLastEdited},
    {EKQStartupChoice::Outline, 170, 210, 1, 60, 20, 110, 70, true, EDialogString::StartupOutline},
    {EKQStartupChoice::Brainstorming, 330, 220, 1, 53, 5, 120, 77, true, EDialogString::StartupBrainstorming},
    {EKQStartupChoice::Close, 556, 4, 2, 8, 8, 24, 24, true, EDialogString::Count},
}};

// The area's click rectangle in the picture.
inline SKQHitRect StartupAreaRect(SKQStartupArea const& area)
{
    return {static_cast<double>(area.originX + area.x), static_cast<double>(area.originY + area.y),
            static_cast<double>(area.width), static_cast<double>(area.height)};
}

// The area whose click area (ellipse or circle) holds the point of the
// picture.
inline std::optional<SKQStartupArea> StartupAreaAt(double px, double py)
{
    for (SKQStartupArea const& area : kStartupAreas)
        if (kq_hit_shape::Hits(area.shape, px, py, StartupAreaRect(area)))
            return area;
    return std::nullopt;
}
