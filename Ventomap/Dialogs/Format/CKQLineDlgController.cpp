/*
 * Fills the palette's fields from the selected drawings and writes each changed field back into
 * them. A new selection goes through ReadSelection, where the first drawing supplies the values
 * and the others can only turn a field's state to mixed. A change arrives at OnChangeValueState,
 * which brackets ApplyField with m_edit; some branches set further fields, whose changes run
 * inside the bracket that is already open. FinishChange does its work after the outermost bracket
 * closes. The drawing and page pointers are borrowed, so they have to be dropped through
 * ForgetPage or SetNoTarget before the page goes.
 */
#include "CKQLineDlgController.h"

#include "CKQLineDlgData.h"
#include "CKQVozuDevViewController.h"
#include "CQKDialog.h"
#include "IKQBranchPos.h"
#include "IKQPageDocument.h"
#include "KQDrawingStyleValues.h"
#include "QKDDrawing.h"
#include "QKDShapeFormatData.h"

namespace line_fill {

constexpr QKULong kOpaque = 255;

// A line whose colour is (nearly) fully transparent is no line.
bool IsNoLineAlpha(int alpha)
{
    return alpha <= 1;
}

// One drawing's values as its style stores them, not as the dialog holds them: weight is the width
// itself, so 1 here becomes index 0 in the dialog data.
struct LineLook {
    QKULong colour = 0;
    int lineStyle = 0;
    int weight = 0;
    int arrowBegin = 0;
    int arrowEnd = 0;
    QKULong foreground = 0;
    QKULong background = 0;
    int pattern = 0;
};

// Where an attribute is missing, a fixed look stands in: an opaque black line of style 1 and width
// 1, no arrow heads, and pattern 0 with white over black. A null or deleted drawing gets the same
// look, as Colour and Integer return nothing for it.
LineLook ReadLook(CQKDDrawing* drawing)
{
    using namespace kq_style_values;
    LineLook look;
    look.colour = Colour(drawing, kQKDAttrLineColor).value_or(0xFF000000u);
    look.lineStyle = Integer(drawing, kQKDAttrLinePattern).value_or(1);
    look.weight = Integer(drawing, kQKDAttrLineWidth).value_or(1);
    look.arrowBegin = Integer(drawing, kQKDAttrArrowBegin).value_or(0);
    look.arrowEnd = Integer(drawing, kQKDAttrArrowEnd).value_or(0);
    look.foreground = Colour(drawing, kQKDAttrFillForeColor).value_or(0xFFFFFFFFu);
    look.background = Colour(drawing, kQKDAttrFillBackColor).value_or(0xFF000000u);
    look.pattern = Integer(drawing, kQKDAttrFillPattern).value_or(0);
    return look;
}

}  // namespace line_fill

void CKQLineDlgController::Init()
{
    CQKDialogController::Init();
    if (CQKDlgData* data = GetDlgData())
        data->SetListener(this);
}

CQKDlgData* CKQLineDlgController::MakeDlgData() const
{
    return new CKQLineDlgData;
}

CKQLineDlgData* CKQLineDlgController::GetLineData() const
{
    return dynamic_cast<CKQLineDlgData*>(GetDlgData());
}

void CKQLineDlgController::BeginApply()
{
    // Opens a bracket that can hold several field changes: the Begin and End of each
    // OnChangeValueState then nest inside it, and the thumbnail and modified mark wait for
    // EndApply.
    m_edit.Begin(m_pPage);
}

void CKQLineDlgController::EndApply()
{
    // The page is read before End so that FinishChange gets this page even if m_pPage changes
    // while the edit closes.
    CKQVozuDevViewController* page = m_pPage;
    m_edit.End();
    FinishChange(page);
}

// Once the outermost change ends: the page's thumbnail and the document's
// unsaved mark, when something was applied.
void CKQLineDlgController::FinishChange(CKQVozuDevViewController* page)
{
    if (m_edit.IsOpen() || !m_bApplied)
        return;
    m_bApplied = false;
    if (page == nullptr)
        return;
    page->UpdateThumbnail();
    if (IKQPageDocument* document = page->GetKQDoc())
        document->SetModified(true);
}

void CKQLineDlgController::SetNoTarget()
{
    m_vDrawings.clear();
    m_pPage = nullptr;
    CQKDialogController::SetNoTarget();
}

void CKQLineDlgController::ForgetPage(CKQVozuDevViewController const* page)
{
    // Only the addresses are compared. The null test matters because m_pPage is null without a
    // target, and a null argument would then count as a match.
    if (page != nullptr && page == m_pPage)
        SetNoTarget();
}

void CKQLineDlgController::RefreshDialog()
{
    if (CQKDialog* dialog = GetDialog())
        dialog->DlgData2Controls();
}

IKQBranchPos* CKQLineDlgController::PositionOf(CQKDDrawing* drawing) const
{
    return m_pPage != nullptr ? m_pPage->FindBranchPosByDrawing(drawing) : nullptr;
}

std::vector<CQKDDrawing*> CKQLineDlgController::LiveDrawings() const
{
    std::vector<CQKDDrawing*> live;
    // Drawings can be deleted while they are still in m_vDrawings, so each change filters the list
    // again instead of relying on the one kept from the selection.
    for (CQKDDrawing* drawing : m_vDrawings)
        if (drawing != nullptr && !drawing->IsDelete())
            live.push_back(drawing);
    return live;
}

// --- Filling from a selection -----------------------------------------------------------

void CKQLineDlgController::OnChangeTopicSelection(std::vector<CQKDDrawing*>& drawings, CKQVozuDevViewController* page)
{
    // Field changes are applied while the controller is enabled, so both the fill and the refresh
    // stay between the two SetEnabled calls; otherwise showing a selection could write the first
    // drawing's values into the others.
    SetEnabled(false);
    m_vDrawings = drawings;
    m_pPage = page;
    if (CKQLineDlgData* data = GetLineData()) {
        data->SetTarget(!m_vDrawings.empty());
        if (!m_vDrawings.empty())
            ReadSelection(*data);
    }
    RefreshDialog();
    SetEnabled(true);
}

// Needs a non-empty m_vDrawings, since it takes front() without a test; OnChangeTopicSelection
// checks that before the call.
void CKQLineDlgController::ReadSelection(CKQLineDlgData& data)
{
    using namespace line_fill;
    using kq_style_values::AlphaOf;
    LineLook const first = ReadLook(m_vDrawings.front());
    data.SetColor(first.colour, eValueStateUnchanged);
    // A hidden line is stored as a transparent colour with its dash pattern left in place, so the
    // alpha decides first: colour 0x00112233 with pattern 4 is shown as style 0, not 4.
    data.SetLineStyle(IsNoLineAlpha(AlphaOf(first.colour)) ? 0 : first.lineStyle, eValueStateUnchanged);
    data.SetLineWeight(first.weight - 1, eValueStateUnchanged);
    data.SetArrowBegin(first.arrowBegin, eValueStateUnchanged);
    data.SetArrowEnd(first.arrowEnd, eValueStateUnchanged);
    data.SetFGColor(first.foreground, eValueStateUnchanged);
    data.SetBGColor(first.background, eValueStateUnchanged);
    data.SetPattern(first.pattern, eValueStateUnchanged);
    data.SetTransparency(CKQLineDlgData::TransparencyOfAlpha(AlphaOf(first.foreground)), eValueStateUnchanged);
    using Data = CKQLineDlgData;
    // Starts at 1 because the first drawing is the reference. A difference touches only the
    // field's state, not the value set above: widths 2, 2 and 5 leave index 1, with the weight
    // marked mixed.
    for (std::size_t i = 1; i < m_vDrawings.size(); ++i) {
        LineLook const other = ReadLook(m_vDrawings[i]);
        auto mixIf = [&data](bool differs, QKLong field) {
            if (differs)
                data.SetValueState(field, eValueStateMixed);
        };
        mixIf(other.colour != first.colour, Data::kColor);
        mixIf(other.lineStyle != first.lineStyle, Data::kLineStyle);
        mixIf(other.weight != first.weight, Data::kLineWeight);
        mixIf(other.arrowBegin != first.arrowBegin, Data::kArrowBegin);
        mixIf(other.arrowEnd != first.arrowEnd, Data::kArrowEnd);
        mixIf(other.foreground != first.foreground, Data::kFGColor);
        mixIf(other.background != first.background, Data::kBGColor);
        mixIf(other.pattern != first.pattern, Data::kPattern);
    }
}

// --- Applying a change ------------------------------------------------------------------

void CKQLineDlgController::OnChangeValueState(CQKBaseValueState* /*state*/, QKLong fieldID)
{
    CKQVozuDevViewController* page = m_pPage;
    CQKDShapeFormatData* lastShape = nullptr;
    // Stays null without a live page or without drawings, so every use in ApplyField and
    // ApplyFillColour tests it first.
    if (page != nullptr && !page->IsDelete() && !m_vDrawings.empty())
        lastShape = page->GetLastShapeDrawingStyle();
    CKQLineDlgData* data = GetLineData();
    if (data == nullptr)
        return;
    // The knock-on changes below set fields too, and are applied as well.
    SetEnabled(true);
    m_edit.Begin(page);
    ApplyField(*data, fieldID, lastShape);
    m_bApplied = m_bApplied || page != nullptr;
    m_edit.End();
    FinishChange(page);
}

void CKQLineDlgController::ApplyField(CKQLineDlgData& data, QKLong fieldID, CQKDShapeFormatData* lastShape)
{
    using namespace kq_style_values;
    using Data = CKQLineDlgData;
    std::vector<CQKDDrawing*> const drawings = LiveDrawings();
    switch (fieldID) {
    case Data::kColor:
        if (lastShape != nullptr)
            lastShape->SetColor(data.m_Color);
        for (CQKDDrawing* drawing : drawings) {
            SetOwnColour(drawing, kQKDAttrLineColor, data.m_Color);
            m_edit.MarkOwn(PositionOf(drawing), kQKDAttrLineColor);
        }
        // A visible colour on a hidden line brings the line back as solid. The knock-on style
        // change sets the colour again, but by then m_LineStyle is 1, so this step isn't taken
        // twice and the recursion ends.
        if (AlphaOf(data.m_Color) != 0 && data.m_LineStyle == 0) {
            data.SetLineStyle(1, eValueStateKeep);
            RefreshDialog();
        }
        break;
    case Data::kLineStyle:
        if (lastShape != nullptr)
            lastShape->SetLineStyle(data.m_LineStyle);
        if (data.m_LineStyle == 0) {
            // No line: the colour goes transparent and keeps its hue.
            for (CQKDDrawing* drawing : drawings) {
                // Only the top byte changes: 0xFF3366CC becomes 0x003366CC. A drawing without any
                // line colour gets 0, which is transparent black.
                QKULong const current = Colour(drawing, kQKDAttrLineColor).value_or(0);
                SetOwnColour(drawing, kQKDAttrLineColor, WithAlpha(current, 0));
                m_edit.MarkOwn(PositionOf(drawing), kQKDAttrLineColor);
            }
            break;
        }
        for (CQKDDrawing* drawing : drawings) {
            SetOwnInteger(drawing, kQKDAttrLinePattern, data.m_LineStyle);
            // A line that was switched off shows again, in its own hue.
            QKULong const current = Colour(drawing, kQKDAttrLineColor).value_or(0xFF000000u);
            if (line_fill::IsNoLineAlpha(AlphaOf(current)))
                SetOwnColour(drawing, kQKDAttrLineColor, WithAlpha(current, line_fill::kOpaque));
            if (IKQBranchPos* position = PositionOf(drawing)) {
                m_edit.MarkOwn(position, kQKDAttrLineColor);
                m_edit.MarkOwn(position, kQKDAttrLinePattern);
            }
        }
        // The dialog's colour has to turn opaque along with the style, or it would still hold the
        // transparent word that a hidden line was read with: 0x00112233 becomes 0xFF112233.
        data.SetColor(WithAlpha(data.m_Color, line_fill::kOpaque), eValueStateKeep);
        break;
    case Data::kLineWeight:
        if (lastShape != nullptr)
            lastShape->SetLineWeight(data.m_LineWeight + 1);
        // Index 2 is written as width 3, the reverse of the minus 1 in ReadSelection.
        for (CQKDDrawing* drawing : drawings) {
            SetOwnInteger(drawing, kQKDAttrLineWidth, data.m_LineWeight + 1);
            m_edit.MarkOwn(PositionOf(drawing), kQKDAttrLineWidth);
        }
        if (data.m_LineStyle == 0) {
            data.SetLineStyle(1, eValueStateKeep);
            RefreshDialog();
        }
        break;
    case Data::kFGColor:
        ApplyFillColour(data, true, lastShape);
        break;
    case Data::kBGColor:
        ApplyFillColour(data, false, lastShape);
        break;
    case Data::kPattern:
        if (lastShape != nullptr)
            lastShape->SetPattern(data.m_Pattern);
        for (CQKDDrawing* drawing : drawings) {
            SetOwnInteger(drawing, kQKDAttrFillPattern, data.m_Pattern);
            m_edit.MarkOwn(PositionOf(drawing), kQKDAttrFillPattern);
        }
        break;
    case Data::kArrowBegin:
    case Data::kArrowEnd: {
        bool const begin = fieldID == Data::kArrowBegin;
        int const kind = begin ? data.m_ArrowBegin : data.m_ArrowEnd;
        EQKDStyleAttribID const id = begin ? kQKDAttrArrowBegin : kQKDAttrArrowEnd;
        if (lastShape != nullptr)
            begin ? lastShape->SetArrowBegin(kind) : lastShape->SetArrowEnd(kind);
        for (CQKDDrawing* drawing : drawings) {
            SetOwnInteger(drawing, id, kind);
            m_edit.MapOwn(PositionOf(drawing), id);
        }
        break;
    }
    case Data::kTransparency: {
        if (lastShape != nullptr) {
            lastShape->SetBGColor(data.m_BGColor);
            lastShape->SetFGColor(data.m_FGColor);
        }
        // Both fill colours get the same alpha while each keeps its own hue. 50 % gives (100 - 50)
        // * 255 / 100 = 127, and 0 % gives 255.
        int const alpha = Data::AlphaOfTransparency(data.m_Transparency);
        for (CQKDDrawing* drawing : drawings) {
            SetOwnColour(drawing, kQKDAttrFillBackColor,
                         WithAlpha(Colour(drawing, kQKDAttrFillBackColor).value_or(0), alpha));
            SetOwnColour(drawing, kQKDAttrFillForeColor,
                         WithAlpha(Colour(drawing, kQKDAttrFillForeColor).value_or(0), alpha));
            m_edit.MapOwn(PositionOf(drawing), kQKDAttrFillBackColor);
            m_edit.MapOwn(PositionOf(drawing), kQKDAttrFillForeColor);
        }
        break;
    }
    default:
        break;
    }
}

// A new fill colour keeps each drawing's own transparency; a drawing
// without fill gets a solid one.
void CKQLineDlgController::ApplyFillColour(CKQLineDlgData& data, bool foreground, CQKDShapeFormatData* lastShape)
{
    using namespace kq_style_values;
    QKULong const colour = foreground ? data.m_FGColor : data.m_BGColor;
    EQKDStyleAttribID const id = foreground ? kQKDAttrFillForeColor : kQKDAttrFillBackColor;
    if (lastShape != nullptr)
        foreground ? lastShape->SetFGColor(colour) : lastShape->SetBGColor(colour);
    // Read before SetPattern below, which makes the pattern 1; testing m_Pattern later would miss
    // that there was no fill, and the loop would skip writing the solid pattern.
    bool const noFillAtEntry = data.m_Pattern == 0;
    std::vector<CQKDDrawing*> const drawings = LiveDrawings();
    if (noFillAtEntry && !drawings.empty()) {
        data.SetTarget(true);
        data.SetPattern(1, eValueStateKeep);
        RefreshDialog();
    }
    for (CQKDDrawing* drawing : drawings) {
        // The transparency comes from the foreground whichever of the two colours is written, and
        // the alpha in the new colour is dropped. A foreground of alpha 200 is 21 % transparent,
        // which gives back alpha 201, so 0xFF112233 is stored as 0xC9112233. A drawing without a
        // foreground colour counts as opaque.
        QKULong const current = Colour(drawing, kQKDAttrFillForeColor).value_or(0xFFFFFFFFu);
        int const transparency = CKQLineDlgData::TransparencyOfAlpha(AlphaOf(current));
        SetOwnColour(drawing, id, WithAlpha(colour, CKQLineDlgData::AlphaOfTransparency(transparency)));
        IKQBranchPos* position = PositionOf(drawing);
        m_edit.MapOwn(position, id);
        if (noFillAtEntry) {
            SetOwnInteger(drawing, kQKDAttrFillPattern, 1);
            m_edit.MapOwn(position, kQKDAttrFillPattern);
        }
        m_edit.Remaster(position);
    }
}

// --- Presets ----------------------------------------------------------------------------

void CKQLineDlgController::OnResetToDefault()
{
    if (m_pPage != nullptr)
        m_pPage->DoResetToDefault();
}

bool CKQLineDlgController::CanApplyToCurrentPreset() const
{
    return m_pPage != nullptr && m_pPage->CanApplyToCurrentPreset();
}

void CKQLineDlgController::OnApplyToCurrentPreset()
{
    if (m_pPage == nullptr)
        return;
    RefreshDialog();
    m_pPage->DoApplyToCurrentPreset();
}

int CKQLineDlgController::OnLoadPresetFromFile(std::wstring const& path)
{
    // Here -1 stands for no page; otherwise the page's own result is passed through.
    if (m_pPage == nullptr)
        return -1;
    RefreshDialog();
    return m_pPage->DoLoadPresetFromFile(path);
}

bool CKQLineDlgController::OnSavePresetToFile(std::wstring const& path)
{
    if (m_pPage == nullptr)
        return false;
    RefreshDialog();
    return m_pPage->DoSavePresetToFile(path);
}
