#pragma once
// Angle constants and normalisation of the drawing code. The constants are
// the stored ones (PI_2 is not half of PI): pictures depend on them.

#include "CQKEnumNameDecoder.h"

#include <cstdint>

enum EQKAngleUnit : std::int32_t {
    eAngleRadians = 0,
    eAngleDegrees = 1,
};

class CQKAngle {
public:
    using NameDecoder = CQKEnumNameDecoder<EQKAngleUnit, 2, CQKAngle>;

    static constexpr double PI() { return 3.14159265359; }
    static constexpr double PI_2() { return 1.57079632675; }
    static constexpr double DegreeToRadian() { return 0.01745329251994; }
    static constexpr double RadianToDegree() { return 57.29577951309; }
    static constexpr double RadiansToDegrees(double x) { return x * RadianToDegree(); }
    static constexpr double DegreesToRadians(double x) { return x * DegreeToRadian(); }

    // The angle brought into (-PI, PI], with values within 1e-6 of -PI, PI
    // and 0 snapped to those.
    static double NormalizeAngle(double angle);

    static const wchar_t* GetLongName(int unit) { return NameDecoder::GetLongName(static_cast<EQKAngleUnit>(unit)); }
    static const wchar_t* GetShortName(int unit) { return NameDecoder::GetShortName(static_cast<EQKAngleUnit>(unit)); }

    static void InitializeArray();
};
