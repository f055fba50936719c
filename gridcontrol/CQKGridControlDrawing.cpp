// The tree grid's part of cell drawing: pictures and the tree band.

#include <algorithm>
#include <vector>

#include "CQKGridControl.h"
#include "CQKGridControlCell.h"
#include "CQKGridControlNode.h"
#include "CQKGridControlRow.h"
#include "GYBMContext.h"
#include "IGYGraphics.h"
#include "IQKViewService.h"

namespace treegriddrawing {
// A tree cell narrower than this after its indentation shows no button.
constexpr double kMinButtonCellWidth = 15.0;
}  // namespace treegriddrawing

// The rect is both input and result: in the tree column its left edge comes back moved past the
// indentation and the button, so whatever is drawn into it next starts behind them. In other cells
// it comes back unchanged.
void CQKGridControl::DoDrawCellContent(IGYGraphics* g, CQKGridControlCell* cell, TQKRect<double>& rect)
{
    if (g == nullptr || cell == nullptr)
        return;
    double const height = rect.Height();
    std::vector<GYBMContext*> const& symbols = cell->GetSymbols();
    for (std::size_t i = 0; i < symbols.size(); ++i) {
        GYBMContext* symbol = symbols[i];
        if (symbol == nullptr)
            continue;
        double const w = symbol->GetWidth();
        double const h = symbol->GetHeight();
        // Pictures stand one unit apart when their widths are equal: with width 16 and left 0 they
        // start at 1, 18 and 35.
        double const x = rect.left + static_cast<double>(i) * w + static_cast<double>(i + 1);
        double const shown = std::min(h, height);
        double const y = rect.top + (height - shown) / 2.0;
        // A picture that would touch or cross the right edge is left out whole.
        if (x + w < rect.right)
            g->StretchImage(x, y, w, h, symbol, nullptr, 1.0f);
    }
    for (int slot = 0; slot < CQKGridControlCell::kIndicatorCount; ++slot) {
        GYBMContext* indicator = cell->GetIndicator(slot);
        if (indicator == nullptr)
            continue;
        double const x = rect.left + (rect.Width() - indicator->GetWidth()) / 2.0 - 2.0;
        double const y = rect.top + (height - indicator->GetHeight()) / 2.0 - 2.0;
        g->DrawImage(x, y, indicator, &rect);
    }
    CQKGridControlRow* row = cell->GetRow();
    CQKGridControlNode* node = row != nullptr ? GetNode(row) : nullptr;
    if (!IsTreeSupport() || cell->GetColumnIndex() != GetControlCol() || node == nullptr || row->IsHeader())
        return;
    double const indent = static_cast<double>(m_nLevelIndent);
    // One indent is held back here and added again at the end, so the button takes the last indent
    // before the text. The text starts at the same place whether or not a button is drawn.
    rect.left += GetTextOffsetByLevel(node->GetLevel()) - indent;
    if (!g->IsPrinting() && node->GetSubItemCount() > 0 && rect.Width() >= treegriddrawing::kMinButtonCellWidth) {
        TQKRect<double> const button(rect.left, rect.top, rect.left + indent, rect.bottom);
        GetLook()->DrawTreeNodeBtn(g, button, node->IsSubItemsShown());
    }
    rect.left += indent;
}
