/*
 * Carries topic geometry between the map and the Format Topic window, in both directions. A
 * selection change collects the live topic drawings, fills the data from the first and marks as
 * mixed the fields where the others differ, then refreshes the window. A changed field comes back
 * through OnChangeValueState, which wraps ApplyField in an edit and writes the value to all
 * collected drawings. Page and drawings are plain pointers shared by these paths, so they must be
 * dropped through ForgetPage or SetNoTarget before the page goes away. Preset commands are handed
 * on to the page.
 */
#include "CKQFormatTopicDlgController.h"

#include "CKQFormatTopicDlgData.h"
#include "CKQTopicDrawing.h"
#include "CKQVozuDevViewController.h"
#include "CQKDialog.h"
#include "IKQAppFunctions.h"
#include "IKQBranch.h"
#include "IKQBranchPos.h"
#include "IKQPageDocument.h"
#include "IKJTreeItem.h"
#include "KQDrawingStyleValues.h"
#include "KQMapStyleAttribs.h"

namespace format_topic {

constexpr double kMillimetresPerInch = 25.4;
// A display that answers nothing sensible is taken as the usual 72.
constexpr int kFallbackResolution = 72;

CKQTopicDrawing* TopicDrawing(CQKDDrawing* drawing)
{
    // The kind is tested before the static_cast below, which is valid only for a topic drawing;
    // callers treat null as a drawing to skip.
    if (drawing == nullptr || drawing->IsDelete() || !drawing->IsKindOf(&class_CKQTopicDrawing))
        return nullptr;
    return static_cast<CKQTopicDrawing*>(drawing);
}

// The topic position of a drawing worth showing: it and its tree item live.
IKQBranchPos* LivePosition(CKQVozuDevViewController* page, CQKDDrawing* drawing)
{
    IKQBranchPos* position = page != nullptr ? page->FindBranchPosByDrawing(drawing) : nullptr;
    if (position == nullptr || position->IsDelete())
        return nullptr;
    IKJTreeItem* item = position->GetTreeItem();
    return item != nullptr && !item->IsDelete() ? position : nullptr;
}

EQKDStyleAttribID Attr(EKQMapStyleAttrib id)
{
    return KQAttrib(id);
}

}  // namespace format_topic

void CKQFormatTopicDlgController::Init()
{
    CQKDialogController::Init();
    // Registering as listener is what routes field changes to OnChangeValueState, so it has to
    // happen before the window can edit anything.
    if (CQKDlgData* data = GetDlgData())
        data->SetListener(this);
}

CQKDlgData* CKQFormatTopicDlgController::MakeDlgData() const
{
    return new CKQFormatTopicDlgData;
}

CKQFormatTopicDlgData* CKQFormatTopicDlgController::GetFormatData() const
{
    return dynamic_cast<CKQFormatTopicDlgData*>(GetDlgData());
}

double CKQFormatTopicDlgController::Resolution()
{
    // The first answer is kept, the fallback included, so all later conversions use the same
    // factor; a value from SetDisplayResolution beforehand prevents the query.
    if (!m_dpi) {
        IKQAppFunctions* functions = IKQAppFunctions::GetKQAppFunctions();
        int const dpi = functions != nullptr ? functions->GetDisplayVertRes() : 0;
        m_dpi = dpi > 0 ? dpi : format_topic::kFallbackResolution;
    }
    return static_cast<double>(*m_dpi);
}

double CKQFormatTopicDlgController::UnitsOfMillimetres(double millimetres)
{
    // At 96 dots per inch, 5 mm become 5 x 96 / 25.4, about 18.9 units; MillimetresOfUnits is the
    // exact inverse formula and must change together with this one.
    return millimetres * Resolution() / format_topic::kMillimetresPerInch;
}

double CKQFormatTopicDlgController::MillimetresOfUnits(double units)
{
    return units * format_topic::kMillimetresPerInch / Resolution();
}

void CKQFormatTopicDlgController::BeginApply()
{
    // OnChangeValueState begins and ends the same m_edit for each field, so those calls nest
    // inside this outer pair and every BeginApply needs its EndApply.
    m_edit.Begin(m_pPage);
}

void CKQFormatTopicDlgController::EndApply()
{
    m_edit.End();
}

void CKQFormatTopicDlgController::Forget()
{
    // Only the references are dropped; the picture list and its owner have their own lifetime and
    // are cleared in ForgetPage or SetPictureList.
    m_vDrawings.clear();
    m_pPage = nullptr;
}

void CKQFormatTopicDlgController::SetNoTarget()
{
    // The pointers go first, so nothing the base class does while disabling can reach the old page
    // through this controller.
    Forget();
    CQKDialogController::SetNoTarget();
}

void CKQFormatTopicDlgController::ForgetPage(CKQVozuDevViewController const* page)
{
    // This test comes before the page comparison because the pictures belong to a document: any
    // page of that document clears them, even one that is not the current m_pPage.
    if (page != nullptr && m_pPicturesOwner != nullptr && page->GetKQDoc() == m_pPicturesOwner) {
        // The document's last page may be going with its document.
        m_pPictures = nullptr;
        m_pPicturesOwner = nullptr;
    }
    if (page == nullptr || page != m_pPage)
        return;
    SetNoTarget();
}

void CKQFormatTopicDlgController::SetPictureList(CVJImageList* pictures, IKQPageDocument const* owner)
{
    m_pPictures = pictures;
    // A null list also clears the owner, so the two are set or empty together and ForgetPage does
    // not match on a stale document.
    m_pPicturesOwner = pictures != nullptr ? owner : nullptr;
}

CVJImageList* CKQFormatTopicDlgController::GetPictureList() const
{
    if (m_pPictures != nullptr)
        return m_pPictures;
    IKQPageDocument* document = m_pPage != nullptr ? m_pPage->GetKQDoc() : nullptr;
    return document != nullptr ? document->GetBackgroundPictures() : nullptr;
}

// Judged by the first drawing alone, the same one whose values the window shows; a mixed selection
// therefore follows its first topic.
bool CKQFormatTopicDlgController::IsCallouts() const
{
    if (m_pPage == nullptr || m_vDrawings.empty())
        return false;
    IKQBranchPos* position = m_pPage->FindBranchPosByDrawing(m_vDrawings.front());
    IKQBranch* branch = position != nullptr ? position->GetBranch() : nullptr;
    return branch != nullptr && branch->IsCallout();
}

void CKQFormatTopicDlgController::RefreshDialog()
{
    if (CQKDialog* dialog = GetDialog())
        dialog->DlgData2Controls();
}

// --- Filling from a selection -----------------------------------------------------------

void CKQFormatTopicDlgController::OnChangeTopicSelection(std::vector<CQKDDrawing*>& drawings,
                                                        CKQVozuDevViewController* page)
{
    using namespace format_topic;
    // The controller stays disabled while the data is filled, and both ways out of this method
    // have to enable it again.
    SetEnabled(false);
    CKQFormatTopicDlgData* data = GetFormatData();
    m_pPage = page;
    m_vDrawings.clear();
    if (data == nullptr) {
        SetEnabled(true);
        return;
    }
    // Drawings that are not topics, are deleted or have no live branch position and tree item are
    // left out, so the later methods work on this filtered list and not on the raw selection.
    for (CQKDDrawing* drawing : drawings)
        if (TopicDrawing(drawing) != nullptr && LivePosition(page, drawing) != nullptr)
            m_vDrawings.push_back(drawing);
    if (m_vDrawings.empty()) {
        // Without topics only the picture is reset; the other fields keep their last values while
        // SetTarget reports that there is no target.
        data->SetImageID(-1, eValueStateKeep);
    } else {
        auto* first = TopicDrawing(m_vDrawings.front());
        // The first topic must be read before the comparisons, because ReadFirst sets the fields
        // to unchanged and would wipe out mixed marks made earlier.
        ReadFirst(*data, first);
        for (std::size_t i = 1; i < m_vDrawings.size(); ++i)
            CompareFurther(*data, first, TopicDrawing(m_vDrawings[i]));
    }
    data->SetTarget(!m_vDrawings.empty());
    RefreshDialog();
    SetEnabled(true);
}

namespace format_topic {

// A snapshot of one topic in raw drawing units. Comparing these avoids conversion to millimetres;
// hasSpacing tells real spacing values from the zeros left when the drawing has no branch.
struct TopicGeometry {
    int imageAlignment = 0;
    int textAlignment = 0;
    int lineStyle = 0;
    SKQRectValue margins;
    int shape = 0;
    int lineAnchor = 0;
    double padding = 0.0;
    int imageID = -1;
    double width = 0.0;
    bool hasSpacing = false;
    double spacingH = 0.0;
    double spacingV = 0.0;
};

TopicGeometry ReadGeometry(CKQVozuDevViewController* page, CKQTopicDrawing* drawing)
{
    using namespace kq_style_values;
    TopicGeometry geometry;
    // An attribute without a value reads as zero here and below, so a topic lacking it and one
    // holding an explicit zero count as equal.
    geometry.imageAlignment = Integer(drawing, Attr(kKQAttrImagePosition)).value_or(0);
    // The names cross over: the image position attribute feeds the image alignment field, and the
    // image alignment attribute feeds the text and image alignment field. ApplyField uses the same
    // pairing, and the two must stay in step.
    geometry.textAlignment = Integer(drawing, Attr(kKQAttrImageAlignment)).value_or(0);
    geometry.lineStyle = Integer(drawing, Attr(kKQAttrBranchLineStyle)).value_or(0);
    geometry.margins = Rect(drawing, Attr(kKQAttrTopicMargins)).value_or(SKQRectValue{});
    geometry.shape = Integer(drawing, Attr(kKQAttrTopicShape)).value_or(0);
    geometry.lineAnchor = Integer(drawing, Attr(kKQAttrLineAnchor)).value_or(0);
    geometry.padding = Real(drawing, Attr(kKQAttrTopicPadding)).value_or(0.0);
    // Picture and width come from the drawing itself instead of style attributes, matching the
    // setters used in ApplyField.
    geometry.imageID = drawing->iGetBGImageID();
    geometry.width = drawing->GetPreferredTextAZWidth();
    IKQBranchPos* position = page != nullptr ? page->FindBranchPosByDrawing(drawing) : nullptr;
    // Subtopic spacing is stored on the branch, so it can be read only when the page knows the
    // drawing's position.
    if (IKQBranch* branch = position != nullptr ? position->GetBranch() : nullptr) {
        geometry.hasSpacing = true;
        geometry.spacingH = branch->GetSubtopicSpacingH();
        geometry.spacingV = branch->GetSubtopicSpacingV();
    }
    return geometry;
}

}  // namespace format_topic

void CKQFormatTopicDlgController::ReadFirst(CKQFormatTopicDlgData& data, CKQTopicDrawing* drawing)
{
    using namespace format_topic;
    TopicGeometry const geometry = ReadGeometry(m_pPage, drawing);
    SKQTopicMargins const margins{MillimetresOfUnits(geometry.margins.left), MillimetresOfUnits(geometry.margins.top),
                                  MillimetresOfUnits(geometry.margins.right),
                                  MillimetresOfUnits(geometry.margins.bottom)};
    data.SetImageAlignment(geometry.imageAlignment, eValueStateUnchanged);
    data.SetTextnImageAlignment(geometry.textAlignment, eValueStateUnchanged);
    data.SetLineStyle(geometry.lineStyle, eValueStateUnchanged);
    data.SetMargins(margins, eValueStateUnchanged);
    // Equal unit values go through the same calculation and stay exactly equal in millimetres, so
    // this plain comparison is enough to tell a uniform margin.
    data.SetUseLeftMargin(margins.AllEqual());
    data.SetShape(geometry.shape, eValueStateUnchanged);
    data.SetLineAnchor(geometry.lineAnchor, eValueStateUnchanged);
    data.SetPadding(MillimetresOfUnits(geometry.padding), eValueStateUnchanged);
    data.SetImageID(geometry.imageID, eValueStateUnchanged);
    data.SetWidth(MillimetresOfUnits(geometry.width), eValueStateUnchanged);
    // For a topic without a branch both spacing fields keep what they held before.
    if (geometry.hasSpacing) {
        data.SetFromParent(MillimetresOfUnits(geometry.spacingH), eValueStateUnchanged);
        data.SetBetween(MillimetresOfUnits(geometry.spacingV), eValueStateUnchanged);
    }
}

// A field the further topic disagrees on is marked mixed; it keeps showing
// the first topic's value.
void CKQFormatTopicDlgController::CompareFurther(CKQFormatTopicDlgData& data, CKQTopicDrawing* first,
                                                 CKQTopicDrawing* drawing)
{
    using namespace format_topic;
    TopicGeometry const a = ReadGeometry(m_pPage, first);
    TopicGeometry const b = ReadGeometry(m_pPage, drawing);
    // A mark is only ever added here. With shapes 2, 3 and 2 the second topic marks the field
    // mixed, the third agrees but leaves the mark, and the value stays 2.
    auto mixIf = [&data](bool differs, QKLong field) {
        if (differs)
            data.SetValueState(field, eValueStateMixed);
    };
    using Data = CKQFormatTopicDlgData;
    mixIf(a.imageAlignment != b.imageAlignment, Data::kImageAlignment);
    mixIf(a.textAlignment != b.textAlignment, Data::kTextnImageAlignment);
    mixIf(a.lineStyle != b.lineStyle, Data::kLineStyle);
    // The four margins form one field, so a difference on a single side marks them all as mixed.
    mixIf(a.margins.left != b.margins.left || a.margins.top != b.margins.top || a.margins.right != b.margins.right ||
              a.margins.bottom != b.margins.bottom,
          Data::kMargins);
    mixIf(a.shape != b.shape, Data::kShape);
    mixIf(a.lineAnchor != b.lineAnchor, Data::kLineAnchor);
    mixIf(a.padding != b.padding, Data::kPadding);
    mixIf(a.imageID != b.imageID, Data::kImageID);
    mixIf(a.width != b.width, Data::kWidth);
    // A further topic without a branch has no spacing to disagree with, so its zeros must not be
    // compared.
    if (b.hasSpacing) {
        mixIf(a.spacingH != b.spacingH, Data::kFromParent);
        mixIf(a.spacingV != b.spacingV, Data::kBetween);
    }
}

// --- Applying a change ------------------------------------------------------------------

void CKQFormatTopicDlgController::OnChangeValueState(CQKBaseValueState* /*state*/, QKLong fieldID)
{
    CKQFormatTopicDlgData* data = GetFormatData();
    if (data == nullptr)
        return;
    CKQVozuDevViewController* page = m_pPage;
    // The previous setting is remembered and put back afterwards, so a caller that already
    // suspended the thumbnail keeps it suspended.
    bool const wasSuspended = page != nullptr && page->SetNotUpdateThumbnail(true);
    m_edit.Begin(page);
    ApplyField(*data, fieldID);
    m_edit.End();
    if (page != nullptr) {
        page->SetNotUpdateThumbnail(wasSuspended);
        // The thumbnail is redrawn here only when no caller had suspended it and no outer
        // BeginApply is still open; otherwise each field of a larger change would redraw it.
        if (!wasSuspended && !m_edit.IsOpen())
            page->UpdateThumbnail();
        if (IKQPageDocument* document = page->GetKQDoc())
            document->SetModified(true);
    }
}

void CKQFormatTopicDlgController::ShowLines(IKQBranchPos* position, CKQTopicDrawing* drawing)
{
    // Shows the topic again and then its direct subtopics that have a drawing, not deeper levels.
    // The position was found through m_pPage, so the page is not null here.
    drawing->iShow();
    for (int i = 0; i < position->GetSubBranchPosCount(); ++i)
        if (IKQTopicDrawing* sub = m_pPage->FindDrawingByBranchPos(position->GetSubBranchPos(i)))
            sub->iShow();
}

void CKQFormatTopicDlgController::ApplyField(CKQFormatTopicDlgData& data, QKLong fieldID)
{
    using namespace format_topic;
    using namespace kq_style_values;
    using Data = CKQFormatTopicDlgData;
    // Vertical spacing is handled apart from the other fields, so that the changes to all selected
    // branches fall within one kernel update.
    if (fieldID == Data::kBetween && !m_vDrawings.empty() && m_pPage != nullptr) {
        double const units = UnitsOfMillimetres(data.m_Between);
        m_pPage->KernelBeginUpdate();
        for (CQKDDrawing* drawing : m_vDrawings) {
            IKQBranchPos* position = TopicDrawing(drawing) != nullptr ? m_pPage->FindBranchPosByDrawing(drawing) : nullptr;
            if (IKQBranch* branch = position != nullptr ? position->GetBranch() : nullptr) {
                // The new spacing has to be stored before ShakeUpChilds is called, or the children
                // would be handled with the old one.
                branch->SetSubtopicSpacingV(units);
                position->ShakeUpChilds();
            }
        }
        m_pPage->KernelEndUpdate();
        return;
    }
    for (CQKDDrawing* plain : m_vDrawings) {
        CKQTopicDrawing* drawing = TopicDrawing(plain);
        if (drawing == nullptr)
            continue;
        // The position can be null even for a valid drawing; cases that touch the branch or walk
        // the subtopics check it first.
        IKQBranchPos* position = m_pPage != nullptr ? m_pPage->FindBranchPosByDrawing(drawing) : nullptr;
        switch (fieldID) {
        case Data::kImageAlignment:
            SetOwnInteger(drawing, Attr(kKQAttrImagePosition), data.m_ImageAlignment);
            m_edit.MarkOwn(position, Attr(kKQAttrImagePosition));
            break;
        case Data::kTextnImageAlignment:
            SetOwnInteger(drawing, Attr(kKQAttrImageAlignment), data.m_TextnImageAlignment);
            m_edit.MarkOwn(position, Attr(kKQAttrImageAlignment));
            break;
        case Data::kLineStyle:
            SetOwnInteger(drawing, Attr(kKQAttrBranchLineStyle), data.m_LineStyle);
            // The lines also involve the subtopics, which ShowLines can reach only through a
            // position.
            if (position != nullptr) {
                m_edit.MarkOwn(position, Attr(kKQAttrBranchLineStyle));
                ShowLines(position, drawing);
            }
            break;
        case Data::kLineAnchor:
            // Not the topic's own: reapplying the preset restores the anchor.
            SetOwnInteger(drawing, Attr(kKQAttrLineAnchor), data.m_LineAnchor);
            if (position != nullptr)
                ShowLines(position, drawing);
            break;
        // Horizontal spacing lives on the branch, so a drawing without one is passed over and no
        // attribute of the drawing changes.
        case Data::kFromParent:
            if (IKQBranch* branch = position != nullptr ? position->GetBranch() : nullptr)
                branch->SetSubtopicSpacingH(UnitsOfMillimetres(data.m_FromParent));
            break;
        case Data::kMargins: {
            SKQTopicMargins const& mm = data.m_Margins;
            // All four sides are written together: editing one side of a mixed selection gives
            // every topic the same complete set. At 72 dots per inch, 5 mm become about 14.17
            // units.
            SetOwnRect(drawing, Attr(kKQAttrTopicMargins),
                       SKQRectValue{UnitsOfMillimetres(mm.left), UnitsOfMillimetres(mm.top),
                                    UnitsOfMillimetres(mm.right), UnitsOfMillimetres(mm.bottom)});
            m_edit.MarkOwn(position, Attr(kKQAttrTopicMargins));
            break;
        }
        case Data::kShape:
            SetOwnInteger(drawing, Attr(kKQAttrTopicShape), data.m_Shape);
            m_edit.MarkOwn(position, Attr(kKQAttrTopicShape));
            break;
        case Data::kImageID:
            drawing->iSetBGImageID(data.m_ImageID);
            // The picture is part of the topic's shape, so the shape attribute is the one marked.
            m_edit.MarkOwn(position, Attr(kKQAttrTopicShape));
            break;
        case Data::kPadding:
            SetOwnReal(drawing, Attr(kKQAttrTopicPadding), UnitsOfMillimetres(data.m_Padding));
            // The drawing is updated after the write, so that it works with the new padding.
            drawing->iUpdate();
            break;
        case Data::kWidth:
            // The width goes through the drawing's own handler, the counterpart of
            // GetPreferredTextAZWidth in ReadGeometry.
            drawing->OnChangePreferredTextWidth(UnitsOfMillimetres(data.m_Width));
            break;
        default:
            // Fields without a counterpart in the map, such as kUseLeftMargin, end here at the
            // first drawing, since the answer would be the same for the rest.
            return;
        }
    }
}

// --- Presets ----------------------------------------------------------------------------

void CKQFormatTopicDlgController::OnResetToDefault()
{
    if (m_pPage != nullptr)
        m_pPage->DoResetToDefault();
}

bool CKQFormatTopicDlgController::CanApplyToCurrentPreset() const
{
    return m_pPage != nullptr && m_pPage->CanApplyToCurrentPreset();
}

void CKQFormatTopicDlgController::OnApplyToCurrentPreset()
{
    if (m_pPage == nullptr)
        return;
    // The controls are brought in line with the data before the page acts; loading and saving a
    // preset keep the same order.
    RefreshDialog();
    m_pPage->DoApplyToCurrentPreset();
}

int CKQFormatTopicDlgController::OnLoadPresetFromFile(std::wstring const& path)
{
    // Without a page the result is -1; otherwise the page's own result is passed on unchanged.
    if (m_pPage == nullptr)
        return -1;
    RefreshDialog();
    return m_pPage->DoLoadPresetFromFile(path);
}

bool CKQFormatTopicDlgController::OnSavePresetToFile(std::wstring const& path)
{
    // No page counts as a failed save, and the path is not used.
    if (m_pPage == nullptr)
        return false;
    RefreshDialog();
    return m_pPage->DoSavePresetToFile(path);
}
