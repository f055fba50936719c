#pragma once
// The cell being drawn, passed by address with grid code 8; it lives on the
// drawing grid's stack for the length of the delivery. A listener that
// drew the text itself answers 0 in the second word.

class IGYGraphics;

struct SQKGridMessageCellDraw {
    int row = -1;     // model index of the row
    int column = -1;  // column index
    IGYGraphics* graphics = nullptr;
};
