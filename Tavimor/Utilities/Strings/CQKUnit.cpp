/*
 * Converts lengths between units of measure through one table, in which the physical units are
 * sized in tenths of a millimeter: a millimeter is 10, an inch 254. The conversions look sizes up
 * with GetUnitValue, and InitializeArray hands the same rows, with their names, to NameDecoder. A
 * unit outside the table has size 0, which carries through as a factor of 0.
 */
#include "CQKUnit.h"

namespace {

struct UnitRecord {
    EQKUnit unit;
    double size;
    const wchar_t* longName;
    const wchar_t* shortName;
};

constexpr UnitRecord kUnits[] = {
    {eUnitPlenvaro, 1.0, L"Ventomap units", L"units"},
    {eUnitPixel, 1.0, L"pixels", L"pix"},
    {eUnitPoint, 3.527777777778, L"points", L"pt"},
    {eUnitMillimeter, 10.0, L"millimeters", L"mm"},
    {eUnitCentimeter, 100.0, L"centimeters", L"cm"},
    {eUnitMeter, 10000.0, L"meters", L"m"},
    {eUnitKilometer, 1e7, L"kilometers", L"km"},
    {eUnitInchDecimal, 254.0, L"inches, decimal", L"in"},
    {eUnitFootDecimal, 3048.0, L"feet, decimal", L"ft"},
    {eUnitYard, 9144.0, L"yards", L"yd"},
    {eUnitMile, 1.6093e7, L"miles", L"mi"},
    {eUnitNauticalMile, 1.852e7, L"nautical miles", L"nautical miles"},
    {eUnitFootDecimalInch, 3048.0, L"feet, decimal inches", L"ft"},
    {eUnitFootFractionalInch, 3048.0, L"feet, fractional inches", L"ft"},
    {eUnitFootDecimalAlt, 3048.0, L"feet, decimal", L"ft"},
    {eUnitInchFractional, 254.0, L"inches, fractional", L"in"},
};

}  // namespace

// At 96 dpi this gives 254 / 96, about 2.65 tenths of a millimeter.
double CQKUnit::Pixel(double dpi) { return dpi == 0.0 ? 0.0 : 254.0 / dpi; }

double CQKUnit::GetUnitValue(int unit)
{
    for (const UnitRecord& record : kUnits) {
        if (record.unit == unit) return record.size;
    }
    return 0.0;
}

double CQKUnit::ConvertUnit(int from, int to)
{
    const double target = GetUnitValue(to);
    // Inches to millimeters gives 254 / 10 = 25.4. An unknown target has size 0 and would be a
    // division by zero, so the factor is 0 instead.
    return target == 0.0 ? 0.0 : GetUnitValue(from) / target;
}

double CQKUnit::ConvertUnits(double value, int from, int to) { return value * ConvertUnit(from, to); }

void CQKUnit::InitializeArray()
{
    for (const UnitRecord& record : kUnits) NameDecoder::AddName(record.unit, record.longName, record.shortName);
}
