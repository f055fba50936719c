#pragma once
// The numbers Microsoft Project XML uses for the kernel's time units, rate
// units, link types and resource types, and the rate per hour the file
// holds for a work resource.

#include "KJLinkType.h"
#include "VJResType.h"
#include "VJStdTime.h"

class IQKKernel;

namespace msp_xml {

// "DurationFormat" and "LagFormat".
int MSPDurationFormat_Enum2Num(EVJStdTime unit);
EVJStdTime MSPDurationFormat_Num2Enum(int code);
// "StandardRateFormat".
int MSPResRateFormat_Enum2Num(EVJStdTime unit);
EVJStdTime MSPResRateFormat_Num2Enum(int code);
// "Type" of a "PredecessorLink".
int MSPLinkType_Enum2Num(EVJLinkType type);
EVJLinkType MSPLinkType_Num2Enum(int code);
// "Type" of a "Resource".
int MSPResType_Enum2Num(EVJResType type);
EVJResType MSPResType_Num2Enum(int code);

// The kernel's working-time sizes (properties 258 to 260), as whole
// numbers.
struct SWorkingSizes {
    int hoursPerDay = 8;
    int hoursPerWeek = 40;
    int daysPerMonth = 20;

    // The kernel's values; a missing or unusable one keeps its default.
    static SWorkingSizes Of(IQKKernel* kernel);
};

// A rate per unit of the kernel as a rate per hour, and back.
double ResRate2MSPResRate(double rate, EVJStdTime unit, SWorkingSizes const& sizes);
double MSPResRate2ResRate(double rate, EVJStdTime unit, SWorkingSizes const& sizes);

}  // namespace msp_xml
