// The map-theme commands on a page: binding the page's styles to the
// current preset again, turning the format of selected topics and
// relations into the preset's styles (apply to the theme, make a new
// theme), resetting topics to their kind's style, and the topic-format
// command's enabler and dialog.

#include "CKQVozuDevViewController.h"

#include <algorithm>
#include <vector>

#include "CKQRelationDrawing.h"
#include "CKQStylePresetManager.h"
#include "CKQTopicDrawing.h"
#include "CKQVozuDevDrawManager.h"
#include "CQKDialogController.h"
#include "CQKDialogFactory.h"
#include "CQKStateUndoManager.h"
#include "ControllerStrings.h"
#include "IKJTreeItem.h"
#include "IKQBranch.h"
#include "IKQBranchPos.h"
#include "IKQPageDocument.h"
#include "KQMapStyleAttribs.h"
#include "QKDSelectionManager.h"
#include "QKDStyle.h"
#include "QKDStyleManager.h"
#include "QKDStyleAttribColor.h"
#include "QKDStyleAttribVariant.h"
#include "SKQStylePreset.h"

// Walks of the page shared with the preset code beside this file.
namespace controller_styles {
// These walks are declared by hand, so the signatures here have to stay in step with their
// definitions in the preset code.
std::vector<IKQBranchPos*> PageTopics(IKJProject* page, CKQBranchManager* branches);
std::vector<IKQBranchPos*> TopLevelTopics(IKJProject* page, CKQBranchManager* branches);
int TreeLevel(IKQBranchPos* position);
}  // namespace controller_styles

namespace controller_themes {

// The depth handed to UpdateBranchPosMasterStyle when everything below a topic has to follow. The
// indent and outdent commands pass the same 100000 as a literal, so a change here needs them
// changed too.
constexpr int kWholeSubTree = 100000;

// Sets a plain value on a style, adding the attribute when the style does not hold it yet. An
// attribute of another class under the same id is left as it is.
template <class T>
void SetVariantAttrib(CQKDStyle* style, EQKDStyleAttribID id, T value)
{
    // A null style is skipped without complaint. UpdateBranchPosPreset relies on this: it writes
    // fonts to the page's style and the preset's in one loop, and either may be missing.
    if (style == nullptr)
        return;
    CQKDStyleAttrib* attrib = style->GetAttribIn(id, true, false);
    if (attrib == nullptr)
        attrib = style->AddAttribIn(id, &class_CQKDStyleAttribVariant);
    // The cast covers two cases at once: AddAttribIn answering null, and an attribute already
    // there that is not a variant.
    if (auto* variant = dynamic_cast<CQKDStyleAttribVariant*>(attrib))
        variant->SetValue(value);
}

// The colour counterpart of SetVariantAttrib, with the same rules for a null style, a missing
// attribute and one of another class. The number passes through a GY_COLOR because the attribute
// takes its value in that form.
void SetColourAttrib(CQKDStyle* style, EQKDStyleAttribID id, QKULong colour)
{
    if (style == nullptr)
        return;
    CQKDStyleAttrib* attrib = style->GetAttribIn(id, true, false);
    if (attrib == nullptr)
        attrib = style->AddAttribIn(id, &class_CQKDStyleAttribColor);
    GY_COLOR value;
    value = colour;
    if (auto* own = dynamic_cast<CQKDStyleAttribColor*>(attrib))
        own->SetValue(value);
}

// Tells whether a style's shape is one of the two that show a picture. UpdateBranchPosPreset asks
// this before handing the topic's image to the preset.
bool IsPictureShape(CQKDStyle* style)
{
    auto* shape = style != nullptr ? dynamic_cast<CQKDStyleAttribVariant*>(
                                         style->GetAttribIn(KQAttrib(kKQAttrTopicShape), true, false))
                                   : nullptr;
    // -1 stands for a null style, a style with no shape attribute, or one whose attribute is not a
    // variant.
    int const value = shape != nullptr ? shape->Value().AsInteger() : -1;
    return value == eShapeImage || value == eShapePictureCallout;
}

}  // namespace controller_themes

// Answers the manager's own style for the kind, not the page's copy in m_mapPresetStyles. Whatever
// is merged into the result changes the preset itself, so code that edits a kind's look writes to
// both. Null when there is no document or preset manager.
CQKDStyle* CKQVozuDevViewController::CurrentPresetStyle(EKQPresetItem item) const
{
    IKQPageDocument* document = GetKQDoc();
    CKQStylePresetManager* presets = document != nullptr ? document->GetStylePresetManager() : nullptr;
    return presets != nullptr ? presets->GetPresetItemStyle(GetCurrentPresetID(), item) : nullptr;
}

// Passes the styles down from the top of each tree. Run it after the styles of a kind or the
// topics' own formats have changed, as the lower topics are reached through their top-level ones.
void CKQVozuDevViewController::RemasterTopLevelTopics()
{
    for (IKQBranchPos* topic : controller_styles::TopLevelTopics(GetProject(), GetBranchManager()))
        UpdateBranchPosMasterStyle(topic, false, controller_themes::kWholeSubTree);
}

// Refills the page's styles from the preset the page names. A false answer means that nothing was
// changed: every check comes before the first write.
bool CKQVozuDevViewController::UpdateOwnPreset()
{
    IKQPageDocument* document = GetKQDoc();
    CKQStylePresetManager* presets = document != nullptr ? document->GetStylePresetManager() : nullptr;
    CKQVozuDevDrawManager* drawManager = GetVozuDevDrawManager();
    if (presets == nullptr || drawManager == nullptr || Data() == nullptr)
        return false;
    SKQStylePreset const* preset = presets->GetPreset(GetCurrentPresetID());
    int id = GetCurrentPresetID();
    // A preset id the manager does not know falls back to preset 0. With id 12 and no such preset,
    // the manager's current id becomes 0 and so does the one kept in the page's data.
    if (preset == nullptr) {
        id = 0;
        preset = presets->GetPreset(id);
        if (preset == nullptr)
            return false;
        presets->SetCurrentPresetID(id);
    } else if (id < 0) {
        // The manager answered its first preset for "none": that one it is.
        id = presets->GetCurrentPresetID();
    }
    // The page keeps the id that was settled on above, not the one it first asked for, so a
    // negative or unknown id does not survive this call.
    Data()->m_nPresetID = id;
    for (auto const& [item, source] : preset->m_styles) {
        // A reference into the map, so that a style created below is stored in its slot by the
        // plain assignment. A kind seen for the first time starts as null here.
        CQKDStyle*& pageStyle = m_mapPresetStyles[item];
        if (pageStyle == nullptr)
            pageStyle = drawManager->GetStyleManager()->CreateNewStyle(true, true);
        // The style object is kept and only emptied, so pointers to it stay good. Without the
        // clearing, an attribute set by the former preset and absent from the new one would live
        // on.
        pageStyle->ClearAttrib();
        TakePresetStyle(pageStyle, source);
    }
    return true;
}

// Moves one topic's own format into the styles of its kind, both the page's and the preset's, then
// strips the own format from every topic of that kind so that they all follow the changed styles.
// It opens its own undo group, and its callers wrap it in a larger one.
void CKQVozuDevViewController::UpdateBranchPosPreset(IKQBranchPos* position)
{
    using namespace controller_themes;
    auto* drawing = position != nullptr ? dynamic_cast<CKQTopicDrawing*>(GetTopicDrawing(position)) : nullptr;
    CKQVozuDevDrawManager* drawManager = GetVozuDevDrawManager();
    IKQPageDocument* document = GetKQDoc();
    CKQStylePresetManager* presets = document != nullptr ? document->GetStylePresetManager() : nullptr;
    if (drawing == nullptr || drawing->IsDelete() || drawManager == nullptr || presets == nullptr)
        return;
    // The kind is settled once, before any style changes, and the same value picks the styles to
    // write and the topics to clear.
    EKQPresetItem const item = GetPresetItemType(position);
    CQKStateUndoManager* undo = document->GetStateUndoManager();
    // From here to EndGroup there is no early return. One added in between would leave the undo
    // group open, and the drawing update too if it came before EndUpdate.
    if (undo != nullptr)
        undo->BeginGroup(nullptr);
    // The qualified name calls the CQKUpdaterBase version directly, past any override in the draw
    // manager. EndUpdate below has to be called in the same way to match it.
    drawManager->CQKUpdaterBase::BeginUpdate();
    auto const slot = m_mapPresetStyles.find(item);
    CQKDStyle* pageStyle = slot != m_mapPresetStyles.end() ? slot->second : nullptr;
    CQKDStyle* presetStyle = CurrentPresetStyle(item);
    CQKDStyle* custom = drawing->GetStyle(true);
    // The image id is held by the drawing, not by the style, so the merge below would not carry it
    // over. The shape has to be read now, because the topic's own style is emptied further down. A
    // negative id is not passed on.
    if (custom != nullptr && IsPictureShape(custom) && drawing->iGetBGImageID() >= 0)
        presets->SetTopicShapeImageID(GetCurrentPresetID(), item, drawing->iGetBGImageID());
    // Both styles get the format: the page's copy drives this page, and the preset's is what
    // UpdateOwnPreset would copy from later. With only the page's written, the next refill would
    // undo the change.
    for (CQKDStyle* target : {pageStyle, presetStyle})
        if (target != nullptr && custom != nullptr)
            target->MergeWith(custom, true, true);
    // The text's own format becomes the kind's font.
    SKQViewCtrlrTopicFontAttrib font;
    // The loop counts through the kinds as numbers, so they must stay consecutive from kName to
    // kBackColor. A kind added between them would need its own case, or the default branch would
    // write it as the text's background colour.
    for (int kind = SKQViewCtrlrTopicFontAttrib::kName; kind <= SKQViewCtrlrTopicFontAttrib::kBackColor; ++kind) {
        font.m_nKind = kind;
        // A part of the font that cannot be read is skipped, and both styles keep what the merge
        // gave them. The same font object serves every round, so only the field of the current
        // kind is to be used.
        if (!ReadTopicFont(position, font))
            continue;
        for (CQKDStyle* target : {pageStyle, presetStyle}) {
            switch (kind) {
            case SKQViewCtrlrTopicFontAttrib::kName:
                SetVariantAttrib(target, kQKDAttrFontFace, font.m_sName.c_str());
                break;
            case SKQViewCtrlrTopicFontAttrib::kHeight:
                // The size kept in the style is a twentieth of the height that was read: a height
                // of 240 is stored as 12.
                SetVariantAttrib(target, kQKDAttrFontSize, font.m_nValue / 20);
                break;
            case SKQViewCtrlrTopicFontAttrib::kStyle:
                SetVariantAttrib(target, kQKDAttrFontStyle, font.m_nValue);
                break;
            case SKQViewCtrlrTopicFontAttrib::kColor:
                SetColourAttrib(target, kQKDAttrTextColor, font.m_nColor);
                break;
            default:
                SetColourAttrib(target, kQKDAttrTextBackColor, font.m_nColor);
                break;
            }
        }
    }
    // Only now, with both merges done, may the topic's own style be emptied. Done earlier, the
    // merges would have nothing to copy.
    if (custom != nullptr)
        custom->ClearAttrib();
    drawManager->CQKUpdaterBase::EndUpdate();
    // Every topic of the kind now looks like the preset.
    for (IKQBranchPos* other : controller_styles::PageTopics(GetProject(), GetBranchManager())) {
        if (GetPresetItemType(other) != item)
            continue;
        // A topic's own format lives in two places, this map and the drawing's own style, and both
        // must go. The map entry is dropped even for a topic that has no topic drawing.
        Data()->m_ownAttributes.erase(other);
        if (auto* otherDrawing = dynamic_cast<CKQTopicDrawing*>(GetTopicDrawing(other)))
            if (CQKDStyle* own = otherDrawing->GetStyle(true))
                own->ClearAttrib();
    }
    // Runs after the clearing, so the styles passed down meet topics with no own format left, and
    // inside the undo group, so one undo takes back both.
    RemasterTopLevelTopics();
    if (undo != nullptr)
        undo->EndGroup();
}

// Does for relations what UpdateBranchPosPreset does for topics, with a single kind and no fonts.
// It opens no undo group of its own; DoThemeMakeNew supplies one.
void CKQVozuDevViewController::UpdateRelationPreset(CKQRelationDrawing* relation)
{
    using namespace controller_themes;
    CKQVozuDevDrawManager* drawManager = GetVozuDevDrawManager();
    if (relation == nullptr || drawManager == nullptr)
        return;
    CQKDStyle* custom = relation->GetStyle(true);
    auto const slot = m_mapPresetStyles.find(eKQPresetRelation);
    CQKDStyle* pageStyle = slot != m_mapPresetStyles.end() ? slot->second : nullptr;
    for (CQKDStyle* target : {pageStyle, CurrentPresetStyle(eKQPresetRelation)})
        if (target != nullptr && custom != nullptr)
            target->MergeWith(custom, true, true);
    // The loop below would clear this style as well, but only if it comes after the merge: the
    // relation's format has to be in both targets first.
    if (custom != nullptr)
        custom->ClearAttrib();
    for (unsigned n = 0; n < drawManager->drSize(); ++n) {
        CQKDDrawing* drawing = drawManager->drGet(n);
        if (drawing == nullptr || !drawing->IsKindOf(&class_CKQRelationDrawing))
            continue;
        // Only relations that have a style of their own are redrawn here. The others also follow
        // the changed page style, which is why DoThemeMakeNew refreshes all relation drawings
        // afterwards.
        if (CQKDStyle* own = drawing->GetStyle(true)) {
            own->ClearAttrib();
            drawing->Invalidate();
        }
    }
}

// Exactly one topic must be selected, since one format is to speak for the whole kind. The size is
// tested first, so front() is never asked of an empty selection.
bool CKQVozuDevViewController::CanApplyToCurrentPreset() const
{
    std::vector<CQKDDrawing*> const selected = SelectedDrawings();
    return selected.size() == 1 && selected.front()->IsKindOf(&class_CKQTopicDrawing);
}

// Works on the first selected drawing and does not repeat the count test of
// CanApplyToCurrentPreset. When that drawing belongs to no topic, only the thumbnail is refreshed.
void CKQVozuDevViewController::DoApplyToCurrentPreset()
{
    std::vector<CQKDDrawing*> const selected = SelectedDrawings();
    if (selected.empty())
        return;
    IKQPageDocument* document = GetKQDoc();
    if (IKQBranchPos* position = FindBranchPosByDrawing(selected.front()); position != nullptr && document != nullptr) {
        document->CreateProgressDialog(ControllerString(EControllerString::Processing));
        document->SetSubRangeKoefProgress(1.0);
        CQKStateUndoManager* undo = document->GetStateUndoManager();
        // Encloses the group that UpdateBranchPosPreset opens, so that the styles, the cleared
        // formats and the styles passed down again are undone together.
        if (undo != nullptr)
            undo->BeginGroup(nullptr);
        UpdateBranchPosPreset(position);
        RemasterTopLevelTopics();
        if (undo != nullptr)
            undo->EndGroup();
        document->EndProgressDialog();
    }
    UpdateThumbnail();
}

// Only the first selected drawing decides whether the command is offered, while DoResetToDefault
// resets every selected topic.
bool CKQVozuDevViewController::OnUpdateResetToDefault() const
{
    std::vector<CQKDDrawing*> const selected = SelectedDrawings();
    auto* topic = !selected.empty() ? dynamic_cast<CKQTopicDrawing*>(selected.front()) : nullptr;
    return topic != nullptr && topic->HasAnyoneCustomStyle();
}

void CKQVozuDevViewController::DoResetToDefault()
{
    std::vector<IKQBranchPos*> topics = SelectedTopics();
    if (topics.empty())
        return;
    // Shallowest first, in selection order within a level: a parent takes
    // its look before its sub-topics inherit from it.
    std::stable_sort(topics.begin(), topics.end(), [](IKQBranchPos* a, IKQBranchPos* b) {
        // Levels 2, 0, 1, 1 are taken as 0, 1, 1, 2, and the two topics of level 1 keep their
        // order.
        return controller_styles::TreeLevel(a) < controller_styles::TreeLevel(b);
    });
    IKQPageDocument* document = GetKQDoc();
    CQKStateUndoManager* undo = document != nullptr ? document->GetStateUndoManager() : nullptr;
    if (undo != nullptr)
        undo->BeginGroup(nullptr);
    for (IKQBranchPos* position : topics) {
        // The kernel update is opened and closed for each topic, not around the loop, so a topic's
        // master style is applied before the loop reaches its sub-topics.
        KernelBeginUpdate();
        Data()->m_ownAttributes.erase(position);
        if (auto* drawing = dynamic_cast<CKQTopicDrawing*>(GetTopicDrawing(position)))
            drawing->RemoveCustomStyle();
        KernelEndUpdate();
        // Has to follow RemoveCustomStyle: the kind's style is to be set on a topic that no longer
        // carries a format of its own.
        UpdateBranchPosMasterStyle(position, false, controller_themes::kWholeSubTree);
    }
    if (undo != nullptr)
        undo->EndGroup();
    UpdateThumbnail();
}

// Sorts a mixed selection into one representative for each tree level, each special kind and the
// relations, then has UpdateBranchPosPreset and UpdateRelationPreset write each one's format into
// the current preset. No preset is created here.
void CKQVozuDevViewController::DoThemeMakeNew()
{
    std::vector<CQKDDrawing*> const selected = SelectedDrawings();
    if (selected.empty())
        return;
    IKQBranchPos* callout = nullptr;
    IKQBranchPos* calloutSub = nullptr;
    IKQBranchPos* floating = nullptr;
    IKQBranchPos* floatingSub = nullptr;
    CKQRelationDrawing* relation = nullptr;
    std::vector<IKQBranchPos*> topics;
    for (CQKDDrawing* drawing : selected) {
        IKQBranchPos* position = FindBranchPosByDrawing(drawing);
        // A drawing without a living topic is of interest only if it is a relation, and the first
        // one selected speaks for all relations.
        if (position == nullptr || position->IsDelete()) {
            if (relation == nullptr && drawing->IsKindOf(&class_CKQRelationDrawing))
                relation = dynamic_cast<CKQRelationDrawing*>(drawing);
            continue;
        }
        if (!drawing->IsKindOf(&class_CKQTopicDrawing))
            continue;
        // Points at the slot for a special kind and stays null for an ordinary topic. The four
        // special kinds are told apart by kind, the rest only by level, so a callout never
        // competes with an ordinary topic of the same depth.
        IKQBranchPos** special = nullptr;
        switch (GetPresetItemType(position)) {
        case eKQPresetCallout:
            special = &callout;
            break;
        case eKQPresetCalloutSub:
            special = &calloutSub;
            break;
        case eKQPresetFloating:
            special = &floating;
            break;
        case eKQPresetFloatingSub:
            special = &floatingSub;
            break;
        default:
            break;
        }
        if (special == nullptr)
            topics.push_back(position);
        else if (*special == nullptr)
            *special = position;
    }
    // Deepest first; within a level the first selected topic speaks for it.
    std::stable_sort(topics.begin(), topics.end(), [](IKQBranchPos* a, IKQBranchPos* b) {
        // The order matters because each UpdateBranchPosPreset call clears the own format of all
        // topics of its kind. Where two levels share a kind, the deeper topic is read with its
        // format intact and the shallower one after it has been stripped.
        return controller_styles::TreeLevel(a) > controller_styles::TreeLevel(b);
    });
    std::vector<IKQBranchPos*> speakers;
    // Comparing with the last speaker is enough because the topics are sorted by level. Levels 3,
    // 3, 2, 1, 1 leave three speakers: the first topic of level 3, the one of level 2 and the
    // first of level 1.
    for (IKQBranchPos* position : topics)
        if (speakers.empty() || controller_styles::TreeLevel(speakers.back()) != controller_styles::TreeLevel(position))
            speakers.push_back(position);

    IKQPageDocument* document = GetKQDoc();
    CQKStateUndoManager* undo = document != nullptr ? document->GetStateUndoManager() : nullptr;
    if (undo != nullptr)
        undo->BeginGroup(nullptr);
    // Each comparison counts as 1 or 0. A callout and a relation make 2, and with three speakers
    // the progress range is set to 5.
    int const specials = (callout != nullptr) + (calloutSub != nullptr) + (floating != nullptr) +
                         (floatingSub != nullptr) + (relation != nullptr);
    if (document != nullptr) {
        document->CreateProgressDialog(ControllerString(EControllerString::Processing));
        document->SetSubRangeKoefProgress(static_cast<double>(speakers.size()) + specials);
    }
    for (IKQBranchPos* position : speakers)
        UpdateBranchPosPreset(position);
    for (IKQBranchPos* position : {callout, calloutSub, floating, floatingSub})
        if (position != nullptr)
            UpdateBranchPosPreset(position);
    if (relation != nullptr) {
        UpdateRelationPreset(relation);
        // UpdateRelationPreset redraws only the relations it stripped, so the rest are brought up
        // to the changed style here.
        if (CKQVozuDevDrawManager* drawManager = GetVozuDevDrawManager())
            drawManager->UpdateDrawingByType(CKQVozuDevDrawManager::kTypeRelation, false);
    }
    RemasterTopLevelTopics();
    if (document != nullptr)
        document->EndProgressDialog();
    if (undo != nullptr)
        undo->EndGroup();
    UpdateThumbnail();
}

// Callouts and other topics may not be mixed. Three callouts pass, two callouts and one plain
// topic do not, and drawings that are not topics are left out of the count.
bool CKQVozuDevViewController::OnUpdateTopicFormat() const
{
    std::vector<CQKDDrawing*> const selected = SelectedDrawings();
    if (selected.empty())
        return false;
    int callouts = 0;
    int others = 0;
    for (CQKDDrawing* drawing : selected) {
        if (!drawing->IsKindOf(&class_CKQTopicDrawing))
            continue;
        IKQBranchPos* position = FindBranchPosByDrawing(drawing);
        // A topic drawing whose position or branch cannot be found counts as an ordinary topic.
        IKQBranch* branch = position != nullptr ? position->GetBranch() : nullptr;
        (branch != nullptr && branch->IsCallout() ? callouts : others) += 1;
    }
    return callouts == 0 || others == 0;
}

void CKQVozuDevViewController::OnTopicFormat()
{
    CQKDialogFactory* factory = GetDialogFactory();
    if (CQKDialogController* dialog = factory != nullptr ? factory->GetDlgController(kFormatTopicDialog) : nullptr)
        dialog->Show();
}

// --- Callout commands ----------------------------------------------------------------------
namespace controller_callouts {

// The first selected drawing, when it is a topic's.
CKQTopicDrawing* FirstSelectedTopic(std::vector<CQKDDrawing*> const& selected)
{
    return selected.empty() ? nullptr : dynamic_cast<CKQTopicDrawing*>(selected.front());
}

// The line commands run right up to the first style command, so the two blocks of ids must stay
// adjacent. An id put between them would be taken for a line.
bool IsLineCommand(unsigned id)
{
    return id >= CKQVozuDevViewController::kCalloutLineFirst && id < CKQVozuDevViewController::kCalloutStyleFirst;
}

bool IsStyleCommand(unsigned id)
{
    return id >= CKQVozuDevViewController::kCalloutStyleFirst && id <= CKQVozuDevViewController::kCalloutStyleLast;
}

// Lines count from 0. The subtraction is unsigned and would wrap for a smaller id, so
// IsLineCommand must have passed first.
QKLong LineOf(unsigned id)
{
    return static_cast<QKLong>(id - CKQVozuDevViewController::kCalloutLineFirst);
}

// Styles count from 1, unlike lines: the first style command gives 1 and the third gives 3.
// IsStyleCommand must have passed first.
QKLong StyleOf(unsigned id)
{
    return static_cast<QKLong>(id - CKQVozuDevViewController::kCalloutStyleFirst) + 1;
}

}  // namespace controller_callouts

bool CKQVozuDevViewController::OnUpdateCalloutStyle(unsigned commandID) const
{
    using namespace controller_callouts;
    // The selection is a temporary that ends with this statement. The pointer stays good because
    // it leads to the drawing, not into the vector.
    CKQTopicDrawing const* topic = FirstSelectedTopic(SelectedDrawings());
    return topic != nullptr && IsStyleCommand(commandID) && topic->GetCalloutStyle() == StyleOf(commandID);
}

bool CKQVozuDevViewController::OnUpdateCalloutLine(unsigned commandID) const
{
    using namespace controller_callouts;
    CKQTopicDrawing const* topic = FirstSelectedTopic(SelectedDrawings());
    return topic != nullptr && IsLineCommand(commandID) && topic->GetCalloutPointer() == LineOf(commandID);
}

// Serves both blocks of commands and sorts them out by id. Selected topics that are not callouts
// keep their settings and are merely redrawn.
void CKQVozuDevViewController::OnCalloutStyle(unsigned commandID)
{
    using namespace controller_callouts;
    for (CQKDDrawing* drawing : SelectedDrawings()) {
        auto* topic = dynamic_cast<CKQTopicDrawing*>(drawing);
        if (topic == nullptr)
            continue;
        IKQBranchPos* position = FindBranchPosByDrawing(drawing);
        IKQBranch* branch = position != nullptr ? position->GetBranch() : nullptr;
        if (branch != nullptr && branch->IsCallout()) {
            if (IsLineCommand(commandID))
                topic->SetCalloutPointer(LineOf(commandID));
            else if (IsStyleCommand(commandID))
                topic->SetCalloutStyle(StyleOf(commandID));
        }
        topic->Invalidate();
    }
}
