#pragma once
// What the palettes that follow the selection are handed: the selected
// drawings, their topics' positions and the topics themselves, each list
// in selection order. Asked when the selection changes, on a click on a
// topic's icon and when dropping.

#include <vector>

class CKQVozuDevViewController;
class CQKDDrawing;
class IKQBranch;
class IKQBranchPos;
class IQKDDrawingStorage;

// Appends to each list given (null: not wanted): every selected drawing
// that is live and no topic picture; the position of each that shows a
// live topic; that topic, when its tree item is live too.
void GetSelectedStyles(CKQVozuDevViewController const& controller, IQKDDrawingStorage const* selection,
                       std::vector<CQKDDrawing*>* drawings, std::vector<IKQBranchPos*>* positions,
                       std::vector<IKQBranch*>* branches);
