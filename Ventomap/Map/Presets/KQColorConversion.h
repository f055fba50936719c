#pragma once
// Colours given as 0xAABBGGRR words (red in the lowest byte) made into
// colours drawn with their alpha.

#include "GY_COLOR.h"
#include "QKTypes.h"

// The ARGB colour of the word; a non-null alpha replaces the word's top byte.
GY_COLOR COLORREF_To_ARGB(QKULong value, const unsigned char* alpha);
