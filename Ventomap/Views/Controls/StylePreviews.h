#pragma once
// One item of a style pop-up drawn into its rectangle: a line style, a
// fill pattern, a line width, or a text. The style lists of the format
// palettes call these for every row they draw. Colours are colour words
// (ColorWords.h); a null device draws nothing.

#include <string>

#include "QKTypes.h"
#include "TQKRect.h"

class IGYGraphics;

// Text flags of the box text (GYBoxTextFlags.h) the previews use.
inline constexpr int kPreviewTextCentred = 0x10000;
inline constexpr int kPreviewTextMiddle = 0x40000;

// The text in "Helvetica" at the size, black, in the rectangle less 2 on
// every side, aligned by the flags.
void CtrlDrawText(IGYGraphics* graphics, const TQKRect<double>& rect, const std::wstring& text, int size, int flags);

// A line of the style across the middle, clipped to the rectangle; for a
// style below 1 (no line) also the text "No Line", centred.
void CtrlDrawStyleItems(IGYGraphics* graphics, const TQKRect<double>& rect, int style, int textSize);

// Pattern 0 (no fill) is the text "No Fill", centred; any other pattern
// fills the rectangle (FillPattern).
void CtrlDrawPattern(IGYGraphics* graphics, const TQKRect<double>& rect, int pattern, QKULong foreground,
                     QKULong background, int textSize);

// The rectangle filled with the pattern's brush, clipped to it.
void FillPattern(IGYGraphics* graphics, const TQKRect<double>& rect, int pattern, QKULong foreground,
                 QKULong background);

// A black line across the middle as thick as the width item shows it:
// (width x 384) div 318, at least 1. Nothing for a negative width.
void CtrlDrawWidthItem(IGYGraphics* graphics, const TQKRect<double>& rect, int width);

// The line style a line-style row stands for: 5 for row 0, else 0.
int GetLineStyle(int row);
