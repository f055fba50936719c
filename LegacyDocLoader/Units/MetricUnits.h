#pragma once
// Lengths of the older model (tenths of a millimetre) written in and read
// from measurement units, with fractions of an inch. Numbers use a decimal
// point whatever the locale.

#include "CString.h"

struct SMetricUnit {
    char const* name;
    double factor;  // internal units per unit
    char const* abbreviation;
};

// Units 0 to 13: yards ... radians.
extern SMetricUnit const _MetricsArray[14];

// A unit outside 0 to 13 (a damaged document's setting) is taken as
// millimetres.
void utometrics(CString* out, double value, int unit);
// As utometrics with four digits in the general form; with withUnit a blank
// and the unit's abbreviation follow.
void UtoMetricStr(CString* out, double value, int unit, bool withUnit);
// The length a text in a unit stands for; a unit word at its end chooses
// the unit. The text's first comma becomes a point and its trailing blanks
// go, in place. 0.0 for an empty text.
double MetricStrToU(CString* text, int unit);
// The 1-based row of the unit abbreviated as the word (blanks before and a
// point at its end removed, in place), or -1.
int CheckPrefixType(char* word);
// Copies a decimal number from the cursor (at most max characters into a
// buffer of max + 1); 1 when an apostrophe ended it, 2 for a double quote,
// else 0.
int exDcpy(char const** cursor, char* buffer, int max);
// Reads a whole number and a fraction ("3 1/4"); the buffer is scratch of
// max + 1 bytes.
double exFcpy(char const** cursor, char* buffer, int max);
