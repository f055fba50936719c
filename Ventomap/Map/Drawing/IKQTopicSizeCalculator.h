#pragma once
// The question a topic drawing asks the document's topic data manager: how
// large the topic is with this text and style, and where its number,
// icons, picture and text go inside it (written back into the drawing
// through its layout setters). Without a branch position the drawing's own
// content is measured.

#include <string>
#include <utility>
#include <vector>

#include "TQKSize.h"

class CKQTopicDrawing;
class CQKDStyle;
class IKQBranchPos;

class IKQTopicSizeCalculator {
public:
    virtual ~IKQTopicSizeCalculator() = default;
    virtual TQKSize<double> CalcTopicBounds(std::wstring const& text, CQKDStyle* style, CKQTopicDrawing* drawing,
                                            IKQBranchPos* branch) = 0;
    // Topic texts at the widths they wrap at, about to be measured one by
    // one through CalcTopicBounds (a document that opens sizes every topic):
    // starting to measure them now, all at once, is left to the calculator.
    virtual void MeasureTextsAhead(std::vector<std::pair<std::wstring, double>> /*texts*/) {}
};
