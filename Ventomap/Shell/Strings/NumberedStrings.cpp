/*
 * Gives the string manager the English names that are fetched by fixed number instead of by
 * handle. Style names carry their number in the table, while a symbol's number is its position in
 * the list. A single call to RegisterNumberedStrings registers both groups, and it belongs before
 * the manager's Init like the other registrations.
 */
#include "NumberedStrings.h"

#include "IQKStringManager.h"

#include <array>

namespace {

// The number is also the key of the translation: 6 is looked up as "STRID_000006", so renumbering
// an entry cuts it off from its translated text.
struct NumberedString {
    int number;
    const wchar_t* english;
};

// The numbers have gaps, so each row states its own and the order of rows does not matter. The
// array size must follow the rows: too many rows do not compile, and too few leave entries with
// number 0 and a null text, which the manager does not store.
constexpr std::array<NumberedString, 27> kNamedStyles = {{
    {6, L"No Arrows"},
    {7, L"No Fill"},
    {9, L"Automatic"},
    {10, L"None"},
    {11, L"Line"},
    {12, L"Rectangle"},
    {13, L"Rounded rectangle"},
    {14, L"Hexagon"},
    {15, L"Octagon"},
    {16, L"Circle"},
    {17, L"Oval"},
    {18, L"Custom image"},
    {25, L"No Line"},
    {26, L"Straight"},
    {27, L"Arc"},
    {28, L"Curve"},
    {29, L"Elbow"},
    {30, L"Rounded Elbow"},
    {31, L"Sheared Elbow"},
    {32, L"Angle"},
    {80, L"Callout line"},
    {81, L"Rectangle balloon"},
    {82, L"Rounded balloon"},
    {83, L"Oval ballon"},
    {84, L"Thought bubble"},
    {85, L"Highlight"},
    {86, L"Cloudy"},
}};

// Marker symbol names by symbol number.
constexpr std::array<const wchar_t*, kSymbolCount> kSymbolNames = {
    L"Idea!",          L"Time limited",       L"On - hold",         L"Completed",
    L"Cancel",         L"Happy",              L"Neutral",           L"Sad",
    L"Unhappy",        L"Furious",            L"High priority",     L"Normal priority",
    L"Low priority",   L"Reference",          L"Both ways",         L"Risk",
    L"Progress",       L"Go",                 L"Careful",           L"Possibility",
    L"Caution",        L"For discussion",     L"Important",         L"Not sure",
    L"Hight risk",     L"Danger",             L"Key",               L"Information",
    L"Stop",           L"No way!",            L"Costs a lot",       L"Costs a lot",
    L"Black Marker",   L"Blue Marker",        L"Green Marker",      L"Purple Marker",
    L"Orange Marker",  L"Red Marker",         L"Yellow Marker",     L"Return",
    L"Lock",           L"Unlock",             L"Remember",          L"Open",
    L"Note",           L"Organizer",          L"Deliver",           L"Investigate",
    L"Brainstorm",     L"Read this",          L"Look",              L"Tell everyone",
    L"Takes time",     L"Attention",          L"Notice",            L"Emergency",
    L"Have a break",   L"Address",            L"Write letter",      L"Search Internet",
    L"Contact",        L"Mailbox",            L"Meeting",           L"Fax",
    L"Mobile",         L"Call",               L"Thumb Up",          L"Thumb Down",
    L"OK",             L"Resource",           L"Client",            L"More information",
    L"Disconnect",     L"Photo",              L"Date",              L"Decision",
    L"Regulate",       L"Love it",            L"To be on foot",     L"Prospect",
    L"Think over",     L"Task start",         L"Complete (%): 10%", L"Quarter done",
    L"Complete (%): 35%", L"Half done",       L"Complete (%): 65%", L"Three quarters done",
    L"Complete (%): 90%", L"Task done",       L"One",               L"Two",
    L"Three",          L"Four",               L"Five",              L"Six",
    L"Seven",          L"Eight",              L"Nine",              L"Zero",
};

}  // namespace

// The two groups cannot overwrite each other, as the style numbers end at 86 and the symbol names
// start at 450.
void RegisterNumberedStrings(IQKStringManager& strings)
{
    for (const NumberedString& entry : kNamedStyles) strings.RegisterString(entry.number, entry.english);
    // Symbol 0, "Idea!", gets number 450, symbol 32, "Black Marker", gets 482, and symbol 99,
    // "Zero", gets 549. A name inserted or moved in the list would shift the names of the symbols
    // after it.
    for (int symbol = 0; symbol < kSymbolCount; ++symbol)
        strings.RegisterString(kFirstSymbolNameString + symbol, kSymbolNames[static_cast<std::size_t>(symbol)]);
}
