#include "CKQVozuDevDrawManager.h"

// The page's background and every layer's drawings that meet the
// rectangle, as the view draws them: a PDF page holds what the map shows.
void CKQVozuDevDrawManager::ExportToPDF(IGYGraphics* graphics, TQKRect<double> const& rect)
{
    if (graphics != nullptr)
        DrawMap(graphics, &rect);
}
