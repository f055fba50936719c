#pragma once
// Lengths in tenths of a millimetre (the drawings' own unit) and conversion
// between measurement units.

#include "CQKEnumNameDecoder.h"

#include <cstdint>

enum EQKUnit : std::int32_t {
    eUnitPlenvaro = 0,
    eUnitPixel = 2,
    eUnitPoint = 3,
    eUnitMillimeter = 6,
    eUnitCentimeter = 7,
    eUnitMeter = 8,
    eUnitKilometer = 9,
    eUnitInchDecimal = 12,
    eUnitFootDecimal = 13,
    eUnitYard = 14,
    eUnitMile = 15,
    eUnitNauticalMile = 16,
    eUnitFootDecimalInch = 17,
    eUnitFootFractionalInch = 18,
    eUnitFootDecimalAlt = 19,
    eUnitInchFractional = 20,
};

class CQKUnit {
public:
    static constexpr int kUnitCount = 23;
    using NameDecoder = CQKUnitNameDecoder<EQKUnit, kUnitCount, CQKUnit>;

    // The constants are those the stored documents were measured with: the
    // point is 254 / 72 cut to twelve decimals and the mile 1.6093e7.
    static constexpr double Inch() { return 254.0; }
    static constexpr double Pixel() { return 1.0; }
    static constexpr double Point() { return 3.527777777778; }
    static constexpr double Millimeter() { return 10.0; }
    static constexpr double Centimeter() { return 100.0; }
    static constexpr double Meter() { return 10000.0; }
    static constexpr double Kilometer() { return 1e7; }
    static constexpr double Foot() { return 3048.0; }
    static constexpr double Yard() { return 9144.0; }
    static constexpr double Mile() { return 1.6093e7; }
    static constexpr double NauticalMile() { return 1.852e7; }

    // The size of one pixel at a resolution; 0 for a resolution of 0.
    static double Pixel(double dpi);

    // The size of a unit; 0 for a value without one.
    static double GetUnitValue(int unit);
    // size(from) / size(to); 0 when the target has no size.
    static double ConvertUnit(int from, int to);
    static double ConvertUnits(double value, int from, int to);

    static const wchar_t* GetLongName(int unit) { return NameDecoder::GetLongName(static_cast<EQKUnit>(unit)); }
    static const wchar_t* GetShortName(int unit) { return NameDecoder::GetShortName(static_cast<EQKUnit>(unit)); }

    static void InitializeArray();
};
