#pragma once
// The click areas of the image buttons and the start-up picture: an
// ellipse filling a rectangle, a circle whose radius is half the
// rectangle's height (centred in it, whatever its width), the rectangle
// itself with its edges, or (area 0 and any unknown number) every point.

struct SKQHitRect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};

enum class EKQClickArea { Whole = 0, Ellipse = 1, Circle = 2, Rectangle = 3 };

namespace kq_hit_shape {

bool InEllipse(double px, double py, SKQHitRect const& rect);
bool InCircle(double px, double py, SKQHitRect const& rect);
bool InRect(double px, double py, SKQHitRect const& rect);
// By the area's number: 1 ellipse, 2 circle, 3 rectangle, else every point.
bool Hits(int area, double px, double py, SKQHitRect const& rect);

}  // namespace kq_hit_shape
