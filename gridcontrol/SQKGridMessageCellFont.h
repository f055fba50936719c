#pragma once
// The cell whose plain text is about to be drawn, passed by address with
// grid code 7; a listener may answer a font (CGYFont*) in the second word.

struct SQKGridMessageCellFont {
    int row = -1;     // model index of the row
    int column = -1;  // column index
    bool printing = false;
};
