/*
 * Copies and compares paragraph formats, and works out where a line starts within its block.
 */
#include "PARAGRAF.h"

#include <algorithm>

PARAGRAF& PARAGRAF::operator=(PARAGRAF const& other)
{
    if (this == &other)
        return *this;
    end = other.end;
    for (int at = 0; at < 5; ++at)
        spacing[at].Eq(&other.spacing[at]);
    number.Eq(&other.number);
    alignment.Eq(&other.alignment);
    return *this;
}

bool PARAGRAF::operator==(PARAGRAF const& other) const
{
    if (end != other.end || number.GetData() != other.number.GetData() ||
        alignment.GetData() != other.alignment.GetData())
        return false;
    for (int at = 0; at < 5; ++at)
        if (!(spacing[at].GetData() == other.spacing[at].GetData()))
            return false;
    return true;
}

double PARAGRAF::GetXPos(double width, double textWidth) const
{
    // Width 100 and text 60 leave 40: centred starts at 20, right-aligned at 40. Text wider than
    // the block makes this negative, which max turns into 0.
    double const room = width - textWidth;
    switch (alignment.GetData()) {
    case 1: return std::max(room / 2, 0.0);
    case 2: return std::max(room, 0.0);
    default: return 0.0;
    }
}
