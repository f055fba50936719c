#pragma once
// A point of the older drawing model in doubles (tenths of a millimetre,
// y growing upwards).

struct CDPoint {
    double x = 0.0;
    double y = 0.0;
    friend bool operator==(CDPoint const&, CDPoint const&) = default;
};
