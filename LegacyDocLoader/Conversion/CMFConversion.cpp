/*
 * Turns the paints of an old document into topic records, page by page. ProcessPage sorts a page's
 * top paints into central, floating and free topics, BuildTopicTree walks down the branches, and
 * ConvertPaintToTopic fills one record from one paint. The map from paint to record ties these
 * together: it keeps a paint from being converted twice and lets ConvertRelations find the ends of
 * a line once the page's records exist. The converter owns the page vectors, roots and bitmaps, so
 * the output is valid only while it lives.
 */
#include "CMFConversion.h"

#include <cmath>
#include <utility>

#include "CBmp.h"
#include "CDocProperties.h"
#include "CGroup.h"
#include "CPageData.h"
#include "CPaint.h"
#include "CText.h"
#include "GYBMContext.h"
#include "LegacyBitmap.h"
#include "LegacyIcons.h"
#include "LegacyLink.h"
#include "LegacyPictureRecorder.h"
#include "LegacyRelationStyle.h"
#include "LegacyTask.h"
#include "LegacyText.h"
#include "LegacyTextFormat.h"
#include "QKDVectorFormat.h"
#include "VORERecords.h"

namespace {

// Full alpha in the top byte, ORed onto a palette colour: 0x00123456 becomes 0xFF123456.
constexpr std::uint32_t kOpaque = 0xFF000000u;
constexpr double kMillimetresPerInch = 25.4;
// The document measures in tenths of a millimetre and the records in millimetres, so 250 becomes
// 25.0.
constexpr double kTenthsPerMillimetre = 10.0;

// The record's growth direction of each map arrangement of the old
// document.
constexpr int kArrangementOfMap[] = {0, 2, 1, 4, 3};

struct ConnectionStyleOfBranch {
    int type;
    int style;
};
// The line a sub-topic of each branch type draws to its parent; types 4
// and 1074 leave the parent's.
constexpr ConnectionStyleOfBranch kConnectionStyles[] = {
    {2, 3},    {1072, 3}, {3, 11},  {1070, 11}, {5, 7},   {1073, 7},  {6, 4},   {7, 12},  {8, 13},
    {9, 8},    {1071, 8}, {10, 9},  {11, 10},   {12, 14}, {17, 14},   {13, 15}, {14, 16}, {15, 17},
    {16, 18},
};

// Null for a paint that is null or no group, since dynamic_cast passes null through; calls can
// therefore be nested without a test between them.
CPaint* ChildPaint(CPaint* paint, int index)
{
    auto* group = dynamic_cast<CGroup*>(paint);
    return group != nullptr ? group->FindChild(index) : nullptr;
}

bool HasChildPaints(CPaint* paint)
{
    auto* group = dynamic_cast<CGroup*>(paint);
    return group != nullptr && group->GetChildCount() > 0;
}

// The child that carries a group's colours, or null.
CPaint* GetColorPaint(CPaint* group)
{
    // The IsZV5 tests must stand before the plain ones, because a paint can answer both
    // IsZV5MainIdea and IsMainIdea, and the two kinds keep their colours at different depths.
    if (group->IsZV5MainIdea() || group->IsCallout()) {
        CPaint* first = ChildPaint(group, 0);
        return HasChildPaints(first) ? ChildPaint(first, 0) : nullptr;
    }
    if (group->IsMainIdea())
        return ChildPaint(group, 0);
    if (group->IsZV5Branch()) {
        CPaint* shape = ChildPaint(group, 1);
        if (shape == nullptr)
            return nullptr;
        int const type = shape->GetPaintType();
        // These three types take the colours from the branch's own first child, the others from
        // child 0 of child 0 of the shape.
        return type == 1060 || type == 1061 || type == 1068 ? ChildPaint(group, 0) : ChildPaint(ChildPaint(shape, 0), 0);
    }
    if (group->IsBranch())
        return ChildPaint(group, 1);
    return nullptr;
}

// The paint whose own block GetTextPtr(false) answers: a group hands the
// question to the child whose block it is.
CPaint* TextOwner(CPaint* paint, CText const* text)
{
    // Each round goes down one group, to the last child that answers with the same block, and the
    // walk ends at the first paint that is no group. A tree nested beyond the depth limit gives
    // null, as does a group in which no child matches.
    for (int depth = 0; depth <= CGroup::kMaxDepth; ++depth) {
        auto* group = dynamic_cast<CGroup*>(paint);
        if (group == nullptr)
            return paint;
        CPaint* next = nullptr;
        for (int n = group->GetChildCount() - 1; n >= 0 && next == nullptr; --n)
            if (group->GetChild(n)->GetTextPtr(false) == text)
                next = group->GetChild(n);
        if (next == nullptr)
            return nullptr;
        paint = next;
    }
    return nullptr;
}

// A block point on the page: moved by the block's pin, turned by its
// angle, placed at its origin and then by the block's position.
CDPoint TextGlobal(CText const& text, CDPoint p)
{
    // The offset is added before turning, so the block turns about its pin. With no offset, origin
    // (100, 50) and a quarter turn, the point (10, 0) lands at (100, 60) before the block's
    // position is applied.
    p.x += text.m_originOffset.x;
    p.y += text.m_originOffset.y;
    double const angle = text.m_transform.angle.GetData();
    CPos placed;
    placed.x = text.m_transform.originX.GetData();
    placed.y = text.m_transform.originY.GetData();
    if (angle == 0.0) {
        placed.x += p.x;
        placed.y += p.y;
    } else {
        placed.x += p.x * std::cos(angle) - p.y * std::sin(angle);
        placed.y += p.x * std::sin(angle) + p.y * std::cos(angle);
    }
    placed.angle = angle;
    placed.Plus(&text.m_pos);
    return {placed.x, placed.y};
}

// Widens the record and sets its margins so that the text block fits;
// a block left of or above the record moves the record's corner instead.
void CorrectTextPosition(CPaint* paint, VORE_TOPIC* topic)
{
    CText* text = paint->GetTextPtr(false);
    if (text == nullptr || text->GetTextLen() == 0)
        return;
    // The block's rectangle: from its corner to its width and height.
    CDPoint corner;
    text->DoFlip(&corner);
    corner = TextGlobal(*text, corner);
    // Uses the offset that SetCoordinates stored, so it must run after that. With a corner at 150
    // tenths, a record at 10 mm and a block 400 tenths wide, dx is 5, the width needed is 40 + 2 +
    // 5 = 47 and the left margin becomes 5.
    double const dx = corner.x / kTenthsPerMillimetre - topic->m_dOffsetX;
    double const dy = corner.y / kTenthsPerMillimetre - topic->m_dOffsetY;
    double width = text->m_transform.width.GetData() / kTenthsPerMillimetre + 2.0;
    if (dx > 0)
        width += dx;
    if (width > topic->m_dWidth)
        topic->m_dWidth = width;
    if (dx >= 0)
        topic->m_Shape.m_Margins.left = dx;
    else
        topic->m_dOffsetX = corner.x / kTenthsPerMillimetre;
    if (dy > 0)
        topic->m_Shape.m_Margins.top = dy;
    else if (dy < 0)
        topic->m_dOffsetY = corner.y / kTenthsPerMillimetre;
}

double LayoutDistance(double tenths)
{
    // A negative distance counts as none: -5 gives 0.0, while 125 gives 12.5.
    return tenths < 0 ? 0.0 : tenths / kTenthsPerMillimetre;
}

void DeletePageRoots(CMFConversion::Page& page)
{
    // ProcessPage makes every page entry as a VORE_CENTRAL_TOPIC, so the cast gives delete the
    // type that was created. A plain VORE_TOPIC must not be put into a page.
    for (VORE_TOPIC* topic : page)
        delete static_cast<VORE_CENTRAL_TOPIC*>(topic);
    page.clear();
}

}  // namespace

// m_dScaleY is copied from m_dScaleX, so the class has to declare m_dScaleX first: members are
// initialised in the order of declaration.
CMFConversion::CMFConversion(CDocProperties* properties, Pages* output, double dpi)
    : m_pDocProperties(properties), m_pOutput(output), m_dScaleX(ScaleOfDpi(dpi)), m_dScaleY(m_dScaleX)
{
}

// Takes the pages out of the caller's vector before deleting them, so that vector must still exist
// here and is left without dangling page pointers. Entries the caller added itself stay.
CMFConversion::~CMFConversion()
{
    if (m_pOutput != nullptr) {
        // Only the inner vectors made here leave the caller's vector.
        std::erase_if(*m_pOutput, [this](Page* page) {
            for (auto const& own : m_pages)
                if (own.get() == page)
                    return true;
            return false;
        });
    }
    for (auto const& page : m_pages)
        DeletePageRoots(*page);
}

double CMFConversion::ScaleOfDpi(double dpi)
{
    // A resolution that is not finite or lies outside 1 to 100000 falls back to the default. The
    // fraction is cut off, so 254.9 counts as 254 and gives 254 / 25.4 / 10 = 1.0 dot per tenth of
    // a millimetre.
    if (!std::isfinite(dpi) || dpi < 1.0 || dpi > 100000.0)
        dpi = kDefaultDpi;
    return std::trunc(dpi) / kMillimetresPerInch / kTenthsPerMillimetre;
}

void CMFConversion::ProcessAll()
{
    // The null test makes this do nothing after ReleaseDocument.
    for (int n = 0; m_pDocProperties != nullptr && n < m_pDocProperties->GetPageCount(); ++n)
        ProcessPage(m_pDocProperties->GetPage(n));
}

VORE_TOPIC* CMFConversion::NewTopic(VORE_TOPIC* parent, CPaint* paint)
{
    // A paint gets one record at most. Null tells the caller to skip it, which also ends the walk
    // when attachments lead back to a paint already seen. Without a parent the new record belongs
    // to the caller.
    if (m_topicsByPaint.count(paint) != 0)
        return nullptr;
    VORE_TOPIC* topic = parent != nullptr ? parent->AddChild() : new VORE_TOPIC(nullptr);
    Register(paint, topic);
    return topic;
}

void CMFConversion::Register(CPaint* paint, VORE_TOPIC* topic)
{
    // The converter decides every shape itself, from "none" and "outside".
    topic->m_Shape.m_nShape = 0;
    topic->m_Shape.m_nConnectionPoint = 0;
    m_topicsByPaint.emplace(paint, topic);
}

void CMFConversion::ProcessPage(CPageData* page)
{
    // Both are emptied for each page, so a relation line can only join topics of its own page.
    m_arRelationPaints.clear();
    m_topicsByPaint.clear();
    m_pages.push_back(std::make_unique<Page>());
    Page& roots = *m_pages.back();
    // Floating and free topics hang on the page's first central topic, which may come later among
    // the children, so they wait here, owned, until it is known.
    std::vector<std::unique_ptr<VORE_TOPIC>> floating;
    std::vector<std::unique_ptr<VORE_TOPIC>> free;
    VORE_CENTRAL_TOPIC* first = nullptr;
    CGroup* root = page->GetRoot();
    std::string const title = legacy_text::MacRomanToUtf8(page->m_name);
    for (int n = 0; n < root->GetChildCount(); ++n) {
        CPaint* child = root->GetChild(n);
        // The tree of an earlier sibling may have taken this paint already as a sub-topic.
        if (m_topicsByPaint.count(child) != 0)
            continue;
        if (child->IsMainIdea()) {
            auto made = std::make_unique<VORE_CENTRAL_TOPIC>();
            // The pointer enters the list before release(), so if push_back throws, the unique_ptr
            // still frees the record.
            roots.push_back(made.get());
            VORE_CENTRAL_TOPIC* central = made.release();
            Register(child, central);
            central->m_sTitle = title;
            if (first == nullptr)
                first = central;
            BuildTopicTree(central, child);
        } else if (child->IsBranch() && child->GetOwnerOfBranchAttachment() == nullptr) {
            std::unique_ptr<VORE_TOPIC> topic(NewTopic(nullptr, child));
            floating.push_back(std::move(topic));
            BuildTopicTree(floating.back().get(), child);
        } else if (child->GetPaintType() == 21) {
            m_arRelationPaints.push_back(child);
        } else if (child->GetPaintType() == 0) {
            std::unique_ptr<VORE_TOPIC> topic(NewTopic(nullptr, child));
            free.push_back(std::move(topic));
            ConvertPaintToTopic(child, free.back().get());
        }
    }
    // A page without a main idea still needs a root to carry its floating and free topics, so a
    // central topic is made from the page's root group. Width and shape are set last because
    // ConvertPaintToTopic writes both.
    if (first == nullptr) {
        auto made = std::make_unique<VORE_CENTRAL_TOPIC>();
        roots.push_back(made.get());
        first = made.release();
        Register(root, first);
        ConvertPaintToTopic(root, first);
        first->m_dWidth = 10.0;
        first->m_Shape.m_nShape = 0;
    }
    // With the room reserved, push_back cannot reallocate and throw after release() has given up
    // the pointer.
    first->m_arFloatingTopics.reserve(floating.size());
    for (auto& topic : floating)
        first->m_arFloatingTopics.push_back(topic.release());
    first->m_arFreeTopics.reserve(free.size());
    for (auto& topic : free)
        first->m_arFreeTopics.push_back(topic.release());
    if (m_pOutput != nullptr) {
        m_pOutput->push_back(&roots);
        // Document-wide details go only on the first central topic of the first page converted.
        if (m_pages.size() == 1)
            SaveDocumentInfo(first);
    }
    // Comes after the loop because a line may stand before the topics it joins.
    ConvertRelations();
}

void CMFConversion::BuildTopicTree(VORE_TOPIC* topic, CPaint* paint)
{
    // Branches nest as deep as the document makes them: a list of records
    // still to fill keeps the stack flat. Each record is filled before its
    // sub-topics, and these in order, attachments before connected
    // objects, as a walk down the tree would.
    struct Pending {
        VORE_TOPIC* topic;
        CPaint* paint;
    };
    std::vector<Pending> pending{{topic, paint}};
    std::vector<Pending> children;
    while (!pending.empty()) {
        Pending const current = pending.back();
        pending.pop_back();
        ConvertPaintToTopic(current.paint, current.topic);
        children.clear();
        for (CPaint* attachment : current.paint->GetBranchesAttachments())
            if (VORE_TOPIC* child = NewTopic(current.topic, attachment))
                children.push_back({child, attachment});
        for (CPaint* connected : current.paint->GetConnectedObjects()) {
            if (VORE_TOPIC* child = NewTopic(current.topic, connected)) {
                child->m_bSubBranch = true;
                children.push_back({child, connected});
            }
        }
        // Pushed in reverse so that the first child is popped first: children A, B go in as B, A,
        // and the whole subtree of A is filled before B.
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
}

void CMFConversion::ConvertPaintToTopic(CPaint* paint, VORE_TOPIC* topic)
{
    topic->m_pSource = paint;
    topic->m_nLevel = paint->GetLevel();
    topic->m_sText = legacy_text::MacRomanToUtf8(paint->GetTextStr());
    delete topic->m_pBoundary;
    topic->m_pBoundary = nullptr;
    SetArrangmentAndOrdering(paint, topic);
    SetIcons(paint, topic);
    SetFontProperties(paint->GetTextPtr(false), topic);
    SetTextAlignment(paint->GetTextPtr(false), topic);
    SetHyperLink(paint, topic);
    SetTaskInfo(paint, topic);
    // Must precede ConvertShape, which may widen the record and move its corner to fit the text.
    SetCoordinates(paint, topic);
    ConvertShape(paint, topic);
}

void CMFConversion::SetArrangmentAndOrdering(CPaint* paint, VORE_TOPIC* topic) const
{
    // A sub-topic takes its side from its own paint; a topic without a parent, floating and free
    // ones included, takes the document's arrangement. There 3 becomes 4, and a value outside the
    // table leaves the record's arrangement as it was.
    if (topic->m_pParent != nullptr) {
        topic->m_nOrdering = 0;
        topic->m_nArrangement = paint->IsLeftOrientTopic() ? 2 : 1;
        return;
    }
    int const arrangement = m_pDocProperties->m_arrangeMap;
    if (arrangement >= 0 && arrangement < static_cast<int>(std::size(kArrangementOfMap)))
        topic->m_nArrangement = kArrangementOfMap[arrangement];
    topic->m_nOrdering = m_pDocProperties->m_orderingMap;
}

void CMFConversion::SetIcons(CPaint* paint, VORE_TOPIC* topic) const
{
    auto* symbols = dynamic_cast<CGroup*>(paint->GetSymbolGroup());
    if (symbols == nullptr)
        return;
    for (int n = 0; n < symbols->GetChildCount(); ++n) {
        CPaint const* symbol = symbols->GetChild(n);
        if (!symbol->IsSymbol())
            continue;
        // A symbol without a stock icon is left out, so the icons need not line up with the
        // symbols by index.
        if (auto const icon = legacy_icon::StockIconOfSymbol(symbol->GetPaintType()))
            topic->m_arIcons.push_back(*icon);
    }
}

void CMFConversion::SetFontProperties(CText const* text, VORE_TOPIC* topic) const
{
    if (text == nullptr || topic == nullptr)
        return;
    std::vector<int> ends;
    ends.reserve(text->m_runs.size());
    for (auto const& run : text->m_runs)
        ends.push_back(run->end);
    // One byte is one character of the old texts.
    std::vector<VORE_FONT> runs = legacy_text::FontRunsFromEnds(ends, text->GetTextLen());
    // Holds a palette index plus one, with 0 for no background: 1 picks entry 0. The one value
    // serves all runs of the block.
    int const background = text->m_block.background.GetData();
    // Runs are paired with the text's own by index, so FontRunsFromEnds has to return them in the
    // same order and no more than it was given ends.
    for (std::size_t n = 0; n < runs.size(); ++n) {
        CHARACTER const& character = *text->m_runs[n];
        VORE_FONT& run = runs[n];
        run.m_sName = legacy_text::MacRomanToUtf8(m_pDocProperties->GetFontName(character.font.GetData()).GetName());
        run.m_dSize = character.size.GetData();
        run.m_nColor = static_cast<int>(Palette(character.colour.GetData()));
        if (background != 0) {
            run.m_bNoBackColor = false;
            run.m_nBackColor = static_cast<int>(Palette(background - 1));
        }
        legacy_text::ApplyStyleByte(character.style.GetData(), run);
    }
    topic->m_arFonts.insert(topic->m_arFonts.end(), runs.begin(), runs.end());
}

void CMFConversion::SetTextAlignment(CText const* text, VORE_TOPIC* topic)
{
    if (text == nullptr || topic == nullptr)
        return;
    std::vector<int> alignments;
    alignments.reserve(text->m_paragraphs.size());
    for (auto const& paragraph : text->m_paragraphs)
        alignments.push_back(paragraph->alignment.GetData());
    topic->m_nTextAlign = legacy_text::TextAlignment(alignments, topic->m_nTextAlign);
}

void CMFConversion::SetHyperLink(CPaint* paint, VORE_TOPIC* topic)
{
    CHyperLink const* link = paint->m_hyperlink.get();
    // A link on the paint itself wins; otherwise the one on the paint that holds the text block is
    // taken, which for a group can be a nested child.
    if (link == nullptr) {
        CText const* text = paint->GetTextPtr(false);
        CPaint const* owner = text != nullptr ? TextOwner(paint, text) : nullptr;
        link = owner != nullptr ? owner->m_hyperlink.get() : nullptr;
    }
    legacy_link::SetHyperLink(link, topic->m_HLink);
}

void CMFConversion::SetTaskInfo(CPaint* paint, VORE_TOPIC* topic)
{
    if (XJTaskProp const* task = paint->GetTaskInfo())
        legacy_task::SetTaskInfo(*task, topic->m_Task);
}

void CMFConversion::SetCoordinates(CPaint* paint, VORE_TOPIC* topic)
{
    double width = 0.0;
    CDPoint corner;
    // A branch is measured by the box from InitBranchRect, other paints by their clip corner and
    // stored width. A box from 200 to 950 tenths gives offset 20.0 and width 75.0.
    if (paint->IsBranch()) {
        CDRect box;
        paint->InitBranchRect(box);
        width = box.right - box.left;
        corner = {box.left, box.top};
    } else {
        corner = paint->GetClipMin();
        width = paint->m_transform.width.GetData();
    }
    topic->m_dWidth = width / kTenthsPerMillimetre;
    topic->m_dOffsetX = corner.x / kTenthsPerMillimetre;
    topic->m_dOffsetY = corner.y / kTenthsPerMillimetre;
}

void CMFConversion::ConvertShape(CPaint* paint, VORE_TOPIC* topic)
{
    VORE_SHAPE& shape = topic->m_Shape;
    topic->m_dPadding = 0.0;
    shape.m_nSubTopicsAlign = paint->m_subtopicArrange;
    shape.m_dDistanceBetweenSiblings = LayoutDistance(paint->m_distBetweenSiblings);
    shape.m_dDistanceFromParent = LayoutDistance(paint->m_distFromParent);
    topic->m_sNotes = legacy_text::MacRomanToUtf8(paint->m_events.note);
    // Has to come before CorrectTextPosition below, because SetMargins resets all margins and
    // would wipe the left and top ones written there.
    SetMargins(paint, topic);
    SetColors(paint, topic);
    SetShapeLayout(paint, topic);
    topic->m_bCallout = false;
    topic->m_bFloating = false;
    int const type = paint->GetPaintType();
    if (paint->IsMainIdea()) {
        shape.m_nConnectionPoint = 1;
        if (paint->IsZV5MainIdea()) {
            shape.m_nShape = type - 1051;
            // Type 1059 gives 8, the shape with an image of its own, so the bitmap goes to the
            // shape; for the other types it goes to the topic.
            if (shape.m_nShape == 8) {
                CPaint* bitmap = paint->GetIDClass() == CPaint::kGroup ? ChildPaint(paint, 0) : paint;
                shape.m_pImage = KeepBitmap(bitmap);
            } else {
                // Goes down child 1, child 1, child 0 and stops early at a paint that is no group.
                // KeepBitmap answers null if the paint reached is no bitmap.
                CPaint* picture = paint;
                for (int const index : {1, 1, 0})
                    if (picture != nullptr && picture->GetIDClass() == CPaint::kGroup)
                        picture = ChildPaint(picture, index);
                topic->m_pImage = KeepBitmap(picture);
            }
        } else {
            shape.m_nShape = 0;
            CorrectTextPosition(paint, topic);
            ConvertToVectorFormat(paint, topic);
        }
    } else if (paint->IsBranch()) {
        if (paint->IsZV5Branch()) {
            CPaint const* branchShape = ChildPaint(paint, 1);
            if (branchShape != nullptr && branchShape->IsZV5BranchShape()) {
                shape.m_nShape = branchShape->GetPaintType() - 1060;
                if (shape.m_nShape == 8)
                    ConvertToVectorFormat(paint, topic);
            }
        } else {
            shape.m_nShape = 1;
            shape.m_nConnectionPoint = 0;
        }
        if (paint->GetOwnerOfBranchAttachment() != nullptr && topic->m_pParent != nullptr) {
            // The style is written to the parent's record, not this one, so among several
            // attachments the last one whose type is in the table decides.
            for (ConnectionStyleOfBranch const& entry : kConnectionStyles)
                if (entry.type == type)
                    topic->m_pParent->m_Shape.m_nConnectionStyle = static_cast<VORE_SHAPE::ConnStyle>(entry.style);
        } else {
            topic->m_bFloating = true;
        }
    } else if (paint->IsCallout()) {
        topic->m_bCallout = true;
        // Type 1075 counts as 0, where the subtraction would give 8.
        shape.m_nShape = type == 1075 ? 0 : type - 1067;
    } else if (type == 0 || type == 24) {
        CorrectTextPosition(paint, topic);
        ConvertToVectorFormat(paint, topic);
    }
}

void CMFConversion::SetMargins(CPaint* paint, VORE_TOPIC* topic)
{
    topic->m_Shape.m_Margins = {};
    if (!paint->IsZV5Branch() && !paint->IsZV5MainIdea() && !paint->IsCallout())
        return;
    // A ZV5 branch keeps its rows on its shape, child 1. The first row gives the first two margins
    // and the second row the last two; with fewer than two rows the margins stay reset.
    CPaint const* source = paint->IsZV5Branch() ? ChildPaint(paint, 1) : paint;
    if (source == nullptr || source->m_variables.size() < 2)
        return;
    tagVARIABLE const& first = *source->m_variables[0];
    tagVARIABLE const& second = *source->m_variables[1];
    topic->m_Shape.m_Margins = {first.x.GetData() / kTenthsPerMillimetre, first.y.GetData() / kTenthsPerMillimetre,
                                second.x.GetData() / kTenthsPerMillimetre, second.y.GetData() / kTenthsPerMillimetre};
}

void CMFConversion::SetColors(CPaint* paint, VORE_TOPIC* topic) const
{
    VORE_SHAPE& shape = topic->m_Shape;
    shape.m_nFillPattern = 0;
    shape.m_nShadowPattern = 0;
    shape.m_dTransparency = 0.0;
    // Paints other than grouped branches and callouts end here with both patterns 0, and the
    // record's colours stay untouched.
    if (paint->GetIDClass() != CPaint::kGroup || !(paint->IsBranch() || paint->IsCallout()))
        return;
    CPaint const* source = GetColorPaint(paint);
    if (source == nullptr)
        return;
    FILLFORMAT const& fill = source->m_fill;
    shape.m_nFillColor = static_cast<int>(Palette(fill.GetData()));
    shape.m_nFillBackColor = static_cast<int>(Palette(fill.background));
    shape.m_nShadowColor = static_cast<int>(Palette(fill.colour1));
    shape.m_nShadowBackColor = static_cast<int>(Palette(fill.colour2));
    shape.m_nLineColor = static_cast<int>(Palette(source->m_line.lineColour) | kOpaque);
    shape.m_nLinePattern = source->m_line.linePattern;
    shape.m_nLineWidth = source->m_line.lineWidth;
    // The colours come from the child found above, but the patterns from the group's own fill. The
    // transparency follows that fill pattern: 0 makes the fill fully transparent (1.0), a positive
    // one opaque.
    shape.m_nFillPattern = paint->m_fill.fillPattern;
    shape.m_nShadowPattern = paint->m_fill.shadowPattern;
    if (shape.m_nFillPattern > 0) {
        shape.m_dTransparency = 0.0;
        shape.m_nFillColor = static_cast<int>(static_cast<std::uint32_t>(shape.m_nFillColor) | kOpaque);
        shape.m_nFillBackColor = static_cast<int>(static_cast<std::uint32_t>(shape.m_nFillBackColor) | kOpaque);
    } else {
        shape.m_dTransparency = 1.0;
    }
}

void CMFConversion::SetShapeLayout(CPaint* paint, VORE_TOPIC* topic)
{
    topic->m_nTextImagePosition = 0;
    topic->m_nVertAlign = 4;
    if (!paint->IsZV5MainIdea() && !paint->IsZV5Branch())
        return;
    CPaint const* source = paint->IsZV5Branch() ? ChildPaint(paint, 1) : paint;
    if (source == nullptr || source->m_variables.size() < 3)
        return;
    tagVARIABLE const& row = *source->m_variables[2];
    // Rows hold what a formula made of them; only what fits an int counts.
    auto const whole = [](double value) {
        // Converting NaN or a value outside the range of int is undefined in C++, so these become
        // 0. Fractions are cut off: 2.9 becomes 2.
        return std::isfinite(value) && std::fabs(value) < 2147483647.0 ? static_cast<int>(value) : 0;
    };
    int const position = whole(row.x.GetData());
    topic->m_nTextImagePosition = position;
    // The row's y has two meanings: vertical alignment for positions 0 and 1, horizontal for the
    // others, where the vertical one stays at 4.
    if (position == 0 || position == 1)
        topic->m_nVertAlign = whole(row.y.GetData());
    else
        topic->m_nHorzAlign = whole(row.y.GetData());
}

void CMFConversion::ConvertToVectorFormat(CPaint* paint, VORE_TOPIC* topic)
{
    LegacyPictureRecorder recorder(m_pDocProperties->m_palette, m_dScaleX);
    // The old picture is freed and its pointer cleared before recording, so the record holds no
    // dangling pointer if recording throws. The new picture passes to the record with release().
    delete topic->m_pPicture;
    topic->m_pPicture = nullptr;
    topic->m_pPicture = recorder.ConvertToVectorFormat(paint).release();
}

GYBMContext* CMFConversion::KeepBitmap(CPaint* paint)
{
    auto const* bitmap = dynamic_cast<CBmp const*>(paint);
    if (bitmap == nullptr)
        return nullptr;
    std::unique_ptr<GYBMContext> made = legacy_picture::CreateContextFromBmp(bitmap);
    if (made == nullptr)
        return nullptr;
    // The converter owns the bitmap and the record only borrows it. Growing the vector moves the
    // unique_ptrs, not the contexts, so pointers handed out earlier stay valid.
    m_bitmaps.push_back(std::move(made));
    return m_bitmaps.back().get();
}

std::uint32_t CMFConversion::Palette(int index) const
{
    // The cast keeps the index within 0 to 255, so the palette needs 256 entries: -1 picks entry
    // 255 and 256 picks entry 0.
    return m_pDocProperties->m_palette[static_cast<std::uint8_t>(index)];
}

void CMFConversion::SaveDocumentInfo(VORE_CENTRAL_TOPIC* root)
{
    root->m_sAuthor = legacy_text::MacRomanToUtf8(m_pDocProperties->m_author);
    root->m_sCompany = legacy_text::MacRomanToUtf8(m_pDocProperties->m_company);
    root->m_sComments = legacy_text::MacRomanToUtf8(m_pDocProperties->m_comments);
    root->m_sSubject = legacy_text::MacRomanToUtf8(m_pDocProperties->m_subject);
    root->m_sDocTitle = legacy_text::MacRomanToUtf8(m_pDocProperties->m_fourthInfo);
    root->m_nAutoNumbering = m_pDocProperties->m_infoFlag ? 1 : 0;
}

void CMFConversion::ConvertRelations()
{
    for (CPaint const* line : m_arRelationPaints) {
        VORE_TOPIC* from = FindTopicByPaint(line->m_beginTarget);
        VORE_TOPIC* to = FindTopicByPaint(line->m_endTarget);
        // A line whose end has no record gives no relation; the page's
        // other lines still do.
        if (from == nullptr || to == nullptr)
            continue;
        VORE_RELATION relation;
        relation.m_pTarget = to;
        SetRelationStyle(line, relation);
        // The relation is kept by the topic at which the line begins; the target is only pointed
        // to.
        from->m_arRelations.push_back(relation);
    }
}

void CMFConversion::SetRelationStyle(CPaint const* line, VORE_RELATION& relation) const
{
    PAINT_ATTR const& attributes = line->m_line;
    // Arrow codes are passed on as signed bytes, so 0xFF arrives as -1.
    relation.m_nStartShape = legacy_relation::ConvertRelationConnStyle(static_cast<signed char>(attributes.beginArrow));
    relation.m_nEndShape = legacy_relation::ConvertRelationConnStyle(static_cast<signed char>(attributes.endArrow));
    relation.m_nLineColor = static_cast<int>(Palette(attributes.lineColour) | kOpaque);
    relation.m_nLinePattern = attributes.linePattern;
    relation.m_dLineWidth = attributes.lineWidth / kTenthsPerMillimetre;
}

VORE_TOPIC* CMFConversion::FindTopicByPaint(CPaint const* paint) const
{
    if (paint == nullptr)
        return nullptr;
    auto const found = m_topicsByPaint.find(paint);
    return found != m_topicsByPaint.end() ? found->second : nullptr;
}

// Afterwards no record points to its paint through m_pSource, while the records themselves stay
// until the converter goes. Call it after the last ProcessPage, since the filling methods read
// m_pDocProperties without a null test.
void CMFConversion::ReleaseDocument()
{
    // Every record of every page: roots, their floating and free topics,
    // and all sub-topics, walked without recursion.
    std::vector<VORE_TOPIC*> pending;
    for (auto const& page : m_pages) {
        for (VORE_TOPIC* topic : *page) {
            pending.push_back(topic);
            auto* root = static_cast<VORE_CENTRAL_TOPIC*>(topic);
            pending.insert(pending.end(), root->m_arFloatingTopics.begin(), root->m_arFloatingTopics.end());
            pending.insert(pending.end(), root->m_arFreeTopics.begin(), root->m_arFreeTopics.end());
        }
    }
    while (!pending.empty()) {
        VORE_TOPIC* topic = pending.back();
        pending.pop_back();
        topic->m_pSource = nullptr;
        pending.insert(pending.end(), topic->m_arChildren.begin(), topic->m_arChildren.end());
    }
    m_topicsByPaint.clear();
    m_arRelationPaints.clear();
    m_pDocProperties = nullptr;
}
