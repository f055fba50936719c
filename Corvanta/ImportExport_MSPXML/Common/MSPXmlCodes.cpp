/*
 * Translates between kernel enums and file numbers through constant tables that are searched in
 * either direction, with a default for an enum value that has no row. Rates are converted by way
 * of the number of working hours in a unit, which depends on sizes read from the kernel's
 * properties, so a rate survives a round trip only if both conversions use the same sizes.
 */
#include "MSPXmlCodes.h"

#include "CQKObjectManager_RTTITyped.h"
#include "IQKKernel.h"
#include "QKKernelProperty.h"

#include <algorithm>
#include <array>

namespace msp_xml {

namespace {

template <typename Enum>
struct SCode {
    Enum value;
    int written;
    int alsoRead;  // a second code read as the same value, -1 for none
};

// Two numbers can read as one unit, but only the first is ever written: 37 reads as hours and goes
// out again as 5.
constexpr std::array<SCode<EVJStdTime>, 5> kDurationFormats = {{
    {eVJStdTimeMinute, 3, 35},
    {eVJStdTimeHour, 5, 37},
    {eVJStdTimeDay, 7, -1},
    {eVJStdTimeWeek, 9, 41},
    {eVJStdTimeMonth, 11, 43},
}};

constexpr std::array<SCode<EVJStdTime>, 5> kRateFormats = {{
    {eVJStdTimeMinute, 1, -1},
    {eVJStdTimeHour, 2, -1},
    {eVJStdTimeDay, 3, -1},
    {eVJStdTimeWeek, 4, -1},
    {eVJStdTimeMonth, 5, -1},
}};

constexpr std::array<SCode<EVJLinkType>, 4> kLinkTypes = {{
    {eVJLinkStartToStart, 3, -1},
    {eVJLinkStartToFinish, 2, -1},
    {eVJLinkFinishToStart, 1, -1},
    {eVJLinkFinishToFinish, 0, -1},
}};

// Searches by enum value; otherwise is returned when no row holds it.
template <typename Enum, std::size_t N>
int Written(std::array<SCode<Enum>, N> const& table, Enum value, int otherwise)
{
    auto const found = std::find_if(table.begin(), table.end(), [&](auto const& code) { return code.value == value; });
    return found != table.end() ? found->written : otherwise;
}

// Searches by number in both columns and takes the first row that matches; 12 is in no duration
// row, so it reads as days.
template <typename Enum, std::size_t N>
Enum Read(std::array<SCode<Enum>, N> const& table, int code, Enum otherwise)
{
    auto const found = std::find_if(table.begin(), table.end(),
                                    [&](auto const& entry) { return entry.written == code || entry.alsoRead == code; });
    return found != table.end() ? found->value : otherwise;
}

int PropertyOr(CQKKernelProperty* store, int key, int fallback)
{
    CQKVariant const* value = store != nullptr ? store->GetProperty(key) : nullptr;
    if (value == nullptr || !CQKKernelProperty::IsAcceptable(key, *value))
        return fallback;
    // The cast drops the fraction before the test, so 7.5 becomes 7, while 0.5 becomes 0 and
    // yields the fallback. Sizes from here are thus at least 1 when the fallback is, which keeps
    // the division in ResRate2MSPResRate away from zero.
    int const whole = static_cast<int>(value->AsDouble());
    return whole > 0 ? whole : fallback;
}

// Hours in one unit of the kernel's time.
double HoursPer(EVJStdTime unit, SWorkingSizes const& sizes)
{
    switch (unit) {
    case eVJStdTimeMinute: return 1.0 / 60.0;
    case eVJStdTimeHour: return 1.0;
    case eVJStdTimeDay: return sizes.hoursPerDay;
    case eVJStdTimeWeek: return sizes.hoursPerWeek;
    // With the default sizes a month is 8 * 20 = 160 hours. The cast makes the product a double,
    // so large sizes cannot overflow an int.
    case eVJStdTimeMonth: return static_cast<double>(sizes.hoursPerDay) * sizes.daysPerMonth;
    }
    return 1.0;
}

}  // namespace

int MSPDurationFormat_Enum2Num(EVJStdTime unit) { return Written(kDurationFormats, unit, 7); }
EVJStdTime MSPDurationFormat_Num2Enum(int code) { return Read(kDurationFormats, code, eVJStdTimeDay); }
int MSPResRateFormat_Enum2Num(EVJStdTime unit) { return Written(kRateFormats, unit, 2); }
EVJStdTime MSPResRateFormat_Num2Enum(int code) { return Read(kRateFormats, code, eVJStdTimeHour); }
int MSPLinkType_Enum2Num(EVJLinkType type) { return Written(kLinkTypes, type, 1); }
EVJLinkType MSPLinkType_Num2Enum(int code) { return Read(kLinkTypes, code, eVJLinkFinishToStart); }
// Anything but material is written as 1, and any number but 0 reads back as a worker.
int MSPResType_Enum2Num(EVJResType type) { return type == eVJResTypeMaterial ? 0 : 1; }
EVJResType MSPResType_Num2Enum(int code) { return code == 0 ? eVJResTypeMaterial : eVJResTypeWorker; }

SWorkingSizes SWorkingSizes::Of(IQKKernel* kernel)
{
    SWorkingSizes sizes;
    auto* objects = kernel != nullptr ? kernel->GetObjectManager() : nullptr;
    auto* store = objects != nullptr ? objects->GetManager<CQKKernelProperty>() : nullptr;
    // The member's default is passed as the fallback, so a null kernel gives 8, 40 and 20.
    sizes.hoursPerDay = PropertyOr(store, KernelPropertyID::HoursPerDay, sizes.hoursPerDay);
    sizes.hoursPerWeek = PropertyOr(store, KernelPropertyID::HoursPerWeek, sizes.hoursPerWeek);
    sizes.daysPerMonth = PropertyOr(store, KernelPropertyID::DaysPerMonth, sizes.daysPerMonth);
    return sizes;
}

double ResRate2MSPResRate(double rate, EVJStdTime unit, SWorkingSizes const& sizes)
{
    // With 8 hours a day, 80 per day becomes 80 / 8 = 10 per hour.
    return rate / HoursPer(unit, sizes);
}

double MSPResRate2ResRate(double rate, EVJStdTime unit, SWorkingSizes const& sizes)
{
    return rate * HoursPer(unit, sizes);
}

}  // namespace msp_xml
