// How a page's topics take their look from the page's preset: the slot of
// each topic, the attributes a topic owns, re-mastering a topic and its
// sub-tree (style, fonts of the text, shape picture, what a sub-topic
// takes from its parent) and applying a whole preset to the page.

#include "CKQVozuDevViewController.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "CKQStylePresetManager.h"
#include "CKQTopicDrawing.h"
#include "CKQTopicTail.h"
#include "CKQVozuDevDrawManager.h"
#include "CQKStateUndoManager.h"
#include "ControllerStrings.h"
#include "IKJProject.h"
#include "IKJTask.h"
#include "IKJTreeItem.h"
#include "IKJTreeItemManager.h"
#include "IKQBranch.h"
#include "IKQBranchPos.h"
#include "IKQPageDocument.h"
#include "IQKRichTextService.h"
#include "IQKStyleAttribColor.h"
#include "IQKStyleAttribVariant.h"
#include "KQBranchManager.h"
#include "KQMapStyleAttribs.h"
#include "KQPresetItemType.h"
#include "KQTempRTS.h"
#include "QKCastMemo.h"
#include "QKDStyle.h"
#include "QKDStyleAttribColor.h"
#include "QKDStyleAttribVariant.h"
#include "QKDStyleManager.h"
#include "QKRTFTextBlockFontInfo.h"
#include "SKQStylePreset.h"

namespace controller_styles {

// A whole sub-tree, however deep.
constexpr int kWholeSubTree = 100000;

constexpr int kBold = 1;
constexpr int kItalic = 2;
constexpr int kUnderline = 4;
constexpr int kStrikeOut = 8;
constexpr int kStyleBits[] = {kBold, kItalic, kUnderline, kStrikeOut};

// The attributes a parent's or preset's value is poured into, by how.
constexpr EQKDStyleAttribID kInheritedColours[] = {kQKDAttrLineColor, kQKDAttrFillForeColor, kQKDAttrFillBackColor,
                                                   kQKDAttrShadowForeColor, kQKDAttrShadowBackColor};
constexpr EQKDStyleAttribID kInheritedValues[] = {kQKDAttrLinePattern, kQKDAttrFillPattern, kQKDAttrShadowPattern,
                                                  kQKDAttrShadowAngle};
constexpr EQKDStyleAttribID kInheritedTextAttribs[] = {kQKDAttrFontFace, kQKDAttrTextColor, kQKDAttrTextBackColor};

template <std::size_t N>
bool Contains(EQKDStyleAttribID const (&ids)[N], EQKDStyleAttribID id)
{
    return std::find(std::begin(ids), std::end(ids), id) != std::end(ids);
}

bool IsInherited(EQKDStyleAttribID id)
{
    return Contains(kInheritedColours, id) || Contains(kInheritedValues, id) || Contains(kInheritedTextAttribs, id);
}

// The text service keeps red in the lowest byte, then green, then blue.
QKULong TextColour(GY_COLOR const& colour)
{
    GY_ARGB const argb = colour.GetConvertedARGB();
    return static_cast<QKULong>(argb.red) | static_cast<QKULong>(argb.green) << 8 | static_cast<QKULong>(argb.blue) << 16;
}

// One stretch of the text with one format, as plain values.
struct TextRun {
    std::wstring name;
    int flags = 0;
    QKULong colour = 0;
    QKULong backColour = 0;
    int start = 0;
    int length = 0;
};

std::vector<TextRun> ReadRuns(IQKRichTextService& text)
{
    IQKRichTextService::FontInfoList infos;
    text.GetFontAndColorInfo(infos);
    std::vector<TextRun> runs;
    int start = 0;
    for (QKRTFTextBlockFontInfo const* info : infos) {
        if (info == nullptr)
            continue;
        TextRun run;
        run.name = info->m_FontName;
        run.flags = (info->m_Bold != 0 ? kBold : 0) | (info->m_Italic != 0 ? kItalic : 0) |
                    (info->m_Underline != 0 ? kUnderline : 0) | (info->m_StrikeOut != 0 ? kStrikeOut : 0);
        run.colour = TextColour(info->m_TextColor);
        run.backColour = TextColour(info->m_BackColor);
        run.start = start;
        run.length = static_cast<int>(info->m_Length);
        start += run.length;
        runs.push_back(std::move(run));
    }
    text.KillFontAndColorInfo(infos);
    return runs;
}

// Whether every run has the first run's value of a property: only such a
// property is the text's to replace; a text in two fonts keeps both.
template <class Value>
bool OneValue(std::vector<TextRun> const& runs, Value value)
{
    return !runs.empty() &&
           std::all_of(runs.begin(), runs.end(), [&](TextRun const& run) { return value(run) == value(runs.front()); });
}

int OneValueStyleBits(std::vector<TextRun> const& runs)
{
    int bits = 0;
    for (int bit : kStyleBits)
        if (OneValue(runs, [bit](TextRun const& run) { return run.flags & bit; }))
            bits |= bit;
    return bits;
}

void SelectAll(IQKRichTextService& text)
{
    text.SetSel(0, text.GetTextLength() + 1);
}

// A cast from the attribute's interface crosses to a sibling base, a walk
// of the class graph each time, and restyling a pasted branch asks it for
// every attribute of every topic: whether an attribute is a variant or a
// colour depends on its class alone and is asked once per class (the
// answers hold for the life of the process).
CQKVariant const* VariantOf(IQKStyleAttrib* attrib)
{
    thread_local TQKCastMemo<CQKDStyleAttribVariant> variants;
    auto* variant = variants.Cast(attrib);
    return variant != nullptr ? &variant->Value() : nullptr;
}

GY_COLOR const* ColourOf(IQKStyleAttrib* attrib)
{
    thread_local TQKCastMemo<CQKDStyleAttribColor> colours;
    auto* colour = colours.Cast(attrib);
    return colour != nullptr ? &colour->Value() : nullptr;
}

bool SameValue(IQKStyleAttrib* a, IQKStyleAttrib* b)
{
    if (a == nullptr || b == nullptr)
        return false;
    if (GY_COLOR const* colour = ColourOf(a)) {
        GY_COLOR const* other = ColourOf(b);
        return other != nullptr && *other == *colour;
    }
    CQKVariant const* value = VariantOf(a);
    CQKVariant const* other = value != nullptr ? VariantOf(b) : nullptr;
    return other != nullptr && *other == *value;
}

// Brings the fonts of a text to the preset's, attribute by attribute, where
// the topic does not own the attribute and the whole text has one value.
template <class Owns>
void RestyleTextFonts(IQKRichTextService& text, CQKDStyle& preset, Owns owns)
{
    std::vector<TextRun> const runs = ReadRuns(text);
    if (runs.empty())
        return;
    auto effective = [&preset](EQKDStyleAttribID id) { return preset.GetAttribIn(id, false, false); };

    if (!owns(kQKDAttrFontFace) && OneValue(runs, [](TextRun const& run) { return run.name; }))
        if (CQKVariant const* face = VariantOf(effective(kQKDAttrFontFace)))
            if (std::wstring const name = face->AsText() != nullptr ? face->AsText() : L"";
                !name.empty() && name != runs.front().name) {
                SelectAll(text);
                text.SetFontName(name);
            }
    if (!owns(kQKDAttrFontSize))
        if (CQKVariant const* size = VariantOf(effective(kQKDAttrFontSize))) {
            int const wanted = static_cast<int>(std::lround(size->AsDouble() * 20.0));
            text.SetSel(0, 1);
            int first = 0;
            bool const read = text.GetFontHeight(first);
            bool uniform = read;
            for (TextRun const& run : runs) {
                int height = 0;
                text.SetSel(run.start, run.start + std::max(run.length, 1));
                uniform = uniform && text.GetFontHeight(height) && height == first;
            }
            if (uniform && wanted > 0 && wanted != first) {
                SelectAll(text);
                text.SetFontHeight(wanted);
            }
        }
    if (!owns(kQKDAttrFontStyle))
        if (CQKVariant const* style = VariantOf(effective(kQKDAttrFontStyle))) {
            int const replace = OneValueStyleBits(runs);
            int const wanted = style->AsInteger();
            for (TextRun const& run : runs) {
                int const flags = (run.flags & ~replace) | (wanted & replace);
                if (flags == run.flags)
                    continue;
                text.SetSel(run.start, run.start + run.length);
                text.SetFontStyle(flags);
            }
        }
    struct ColourAttrib {
        EQKDStyleAttribID id;
        QKULong TextRun::*value;
        bool (IQKRichTextService::*set)(QKULong);
    };
    for (ColourAttrib const& c : {ColourAttrib{kQKDAttrTextColor, &TextRun::colour, &IQKRichTextService::SetFontColor},
                                  ColourAttrib{kQKDAttrTextBackColor, &TextRun::backColour,
                                               &IQKRichTextService::SetFontBackColor}}) {
        if (owns(c.id) || !OneValue(runs, [&c](TextRun const& run) { return run.*c.value; }))
            continue;
        GY_COLOR const* colour = ColourOf(effective(c.id));
        if (colour == nullptr || TextColour(*colour) == runs.front().*c.value)
            continue;
        SelectAll(text);
        (text.*c.set)(TextColour(*colour));
    }
}

// The page's topics in tree order, each with its tree level.
std::vector<IKQBranchPos*> PageTopics(IKJProject* page, CKQBranchManager* branches)
{
    std::vector<IKQBranchPos*> topics;
    IKJTreeItemManager* items = page != nullptr ? page->GetTreeItemManager() : nullptr;
    IKJTreeItem* root = items != nullptr ? items->GetRoot() : nullptr;
    if (root == nullptr || branches == nullptr)
        return topics;
    std::vector<IKJTreeItem*> pending;
    for (int i = root->GetSubTreeItemCount() - 1; i >= 0; --i)
        pending.push_back(root->GetSubTreeItem(i));
    while (!pending.empty()) {
        IKJTreeItem* item = pending.back();
        pending.pop_back();
        if (item == nullptr)
            continue;
        if (IKQBranchPos* position = branches->GetBranchPos(item))
            topics.push_back(position);
        for (int i = item->GetSubTreeItemCount() - 1; i >= 0; --i)
            pending.push_back(item->GetSubTreeItem(i));
    }
    return topics;
}

// The main topic and the floating topics, in order.
std::vector<IKQBranchPos*> TopLevelTopics(IKJProject* page, CKQBranchManager* branches)
{
    std::vector<IKQBranchPos*> topics;
    IKJTreeItemManager* items = page != nullptr ? page->GetTreeItemManager() : nullptr;
    IKJTreeItem* root = items != nullptr ? items->GetRoot() : nullptr;
    if (root == nullptr || branches == nullptr)
        return topics;
    for (int i = 0; i < root->GetSubTreeItemCount(); ++i)
        if (IKQBranchPos* position = branches->GetBranchPos(root->GetSubTreeItem(i)))
            topics.push_back(position);
    return topics;
}

int TreeLevel(IKQBranchPos* position)
{
    IKJTreeItem* item = position != nullptr ? position->GetTreeItem() : nullptr;
    return item != nullptr ? item->GetLevel() : -1;
}

CKQTopicDrawing* LiveTopicDrawing(IKQTopicDrawing* drawing)
{
    auto* topic = dynamic_cast<CKQTopicDrawing*>(drawing);
    return topic != nullptr && !topic->IsDelete() ? topic : nullptr;
}

}  // namespace controller_styles

EKQPresetItem CKQVozuDevViewController::GetPresetItemType(IKQBranchPos* position) const
{
    return KQPresetItemType::Of(position);
}

bool CKQVozuDevViewController::IsBranchPosHasOwnStyleAttrib(IKQBranchPos* position, EQKDStyleAttribID id) const
{
    CKQVozuDevViewControllerProp const* record = Data();
    if (record == nullptr || position == nullptr)
        return false;
    auto const found = record->m_ownAttributes.find(position);
    return found != record->m_ownAttributes.end() &&
           std::find(found->second.rbegin(), found->second.rend(), id) != found->second.rend();
}

void CKQVozuDevViewController::MapBranchPosOwnStyleAttrib(IKQBranchPos* position, EQKDStyleAttribID id)
{
    if (position == nullptr || Data() == nullptr)
        return;
    Data()->m_ownAttributes[position].push_back(id);
}

int CKQVozuDevViewController::GetCurrentPresetID() const
{
    CKQVozuDevViewControllerProp const* record = Data();
    return record != nullptr ? record->m_nPresetID : CKQStylePresetManager::kNoPreset;
}

void CKQVozuDevViewController::InheriteAttributes(IQKRichTextService* text, CQKDStyle* ownStyle, EQKDStyleAttribID id,
                                                  IQKStyleAttrib* attrib, bool toText)
{
    using namespace controller_styles;
    if (attrib == nullptr || !IsInherited(id))
        return;
    if (CQKDStyleAttrib* target = ownStyle != nullptr ? ownStyle->GetAttribIn(id, true, true) : nullptr) {
        if (GY_COLOR const* colour = ColourOf(attrib)) {
            if (auto* own = dynamic_cast<CQKDStyleAttribColor*>(target))
                own->SetValue(*colour);
        } else if (CQKVariant const* value = VariantOf(attrib)) {
            if (auto* own = dynamic_cast<CQKDStyleAttribVariant*>(target))
                own->SetValue(*value);
        }
    }
    if (!toText || text == nullptr || text->GetTextLength() <= 0 || !Contains(kInheritedTextAttribs, id))
        return;
    std::vector<TextRun> const runs = ReadRuns(*text);
    if (id == kQKDAttrFontFace) {
        CQKVariant const* value = VariantOf(attrib);
        wchar_t const* name = value != nullptr ? value->AsText() : nullptr;
        if (name == nullptr || *name == L'\0' || !OneValue(runs, [](TextRun const& run) { return run.name; }) ||
            runs.front().name == name)
            return;
        SelectAll(*text);
        text->SetFontName(name);
        return;
    }
    GY_COLOR const* colour = ColourOf(attrib);
    bool const foreground = id == kQKDAttrTextColor;
    auto const value = foreground ? &TextRun::colour : &TextRun::backColour;
    if (colour == nullptr || !OneValue(runs, [value](TextRun const& run) { return run.*value; }) ||
        runs.front().*value == TextColour(*colour))
        return;
    SelectAll(*text);
    if (foreground)
        text->SetFontColor(TextColour(*colour));
    else
        text->SetFontBackColor(TextColour(*colour));
}

void CKQVozuDevViewController::UpdateBranchPosMasterStyle(IKQBranchPos* position, bool progress, int depth)
{
    if (position == nullptr)
        return;
    IKQPageDocument* document = GetKQDoc();
    CQKStateUndoManager* undo = document != nullptr ? document->GetStateUndoManager() : nullptr;
    if (undo != nullptr)
        undo->BeginGroup(nullptr);
    // One bracket around the walk: the draw manager then settles its frame
    // once, not once per topic.
    CKQVozuDevDrawManager* drawManager = GetVozuDevDrawManager();
    if (drawManager != nullptr)
        drawManager->CQKUpdaterBase::BeginUpdate();
    // Pre-order, so a sub-topic reads its parent's finished style; a stack
    // of its own, so a deep map needs no deep call stack. Each slot comes
    // from the parent's, so no topic walks up to find its own.
    struct Pending {
        IKQBranchPos* topic;
        int levels;
        EKQPresetItem item;
        EKQPresetItem parentItem;
    };
    m_pictureSources.reset();
    IKQBranchPos* parent = position->GetParent();
    std::vector<Pending> pending{{position, depth, GetPresetItemType(position),
                                  parent != nullptr ? GetPresetItemType(parent) : eKQPresetMainTopic}};
    std::vector<std::pair<IKJTask*, std::wstring>> renames;
    bool first = true;
    while (!pending.empty()) {
        Pending const next = pending.back();
        pending.pop_back();
        if (next.topic == nullptr || next.topic->IsDelete())
            continue;
        RestyleOneTopic(next.topic, next.item, next.parentItem, renames);
        if ((progress || !first) && document != nullptr)
            document->NextSubStepProgress();
        first = false;
        if (next.levels <= 1)
            continue;
        for (int i = next.topic->GetSubBranchPosCount() - 1; i >= 0; --i) {
            IKQBranchPos* sub = next.topic->GetSubBranchPos(i);
            pending.push_back({sub, next.levels - 1, KQPresetItemType::OfSubTopic(next.item, sub), next.item});
        }
    }
    m_pictureSources.reset();
    if (drawManager != nullptr)
        drawManager->CQKUpdaterBase::EndUpdate();
    // Names change in one kernel bracket, so the views hear one batch.
    if (!renames.empty()) {
        KernelBeginUpdate();
        for (auto const& [task, rtf] : renames)
            task->SetName(rtf);
        KernelEndUpdate();
    }
    if (undo != nullptr)
        undo->EndGroup();
}

void CKQVozuDevViewController::RestyleOneTopic(IKQBranchPos* position, EKQPresetItem item, EKQPresetItem parentItem,
                                               std::vector<std::pair<IKJTask*, std::wstring>>& renames)
{
    using namespace controller_styles;
    CKQTopicDrawing* drawing = LiveTopicDrawing(GetTopicDrawing(position));
    CKQVozuDevDrawManager* drawManager = GetVozuDevDrawManager();
    if (drawing == nullptr || drawManager == nullptr)
        return;
    auto const preset = m_mapPresetStyles.find(item);
    CQKDStyle* presetStyle = preset != m_mapPresetStyles.end() ? preset->second : nullptr;
    if (presetStyle == nullptr || presetStyle->IsDelete())
        return;
    auto owns = [this, position](EQKDStyleAttribID id) { return IsBranchPosHasOwnStyleAttrib(position, id); };

    drawManager->CQKUpdaterBase::BeginUpdate();
    RemasterDrawingStyle(drawing, position, presetStyle);

    IKQBranch* branch = position->GetBranch();
    IKJTask* task = branch != nullptr ? branch->GetTask() : nullptr;
    CKQTempRTS pooled;
    IQKRichTextService* text = task != nullptr ? pooled.GetService() : nullptr;
    std::wstring before;
    if (text != nullptr) {
        text->SetText(task->GetName());
        if (text->GetTextLength() > 0) {
            before = text->GetText(true);
            RestyleTextFonts(*text, *presetStyle, owns);
        } else {
            text = nullptr;
        }
    }
    TakeShapePicture(drawing, position, item, presetStyle);
    InheritFromParent(drawing, position, item, parentItem, presetStyle, text);
    drawManager->CQKUpdaterBase::EndUpdate();

    // Only a change of the text's content is a rename: the service's RTF of
    // an untouched text need not match the name's bytes.
    if (text != nullptr) {
        std::wstring after = text->GetText(true);
        if (after != before) {
            drawing->SetText(after);
            renames.emplace_back(task, std::move(after));
        }
    }
    drawing->iUpdate();
    if (CKQTopicTail* tail = drawing->GetTopicTail())
        tail->UpdateAll(false);
}

void CKQVozuDevViewController::RemasterDrawingStyle(CQKDDrawing* drawing, IKQBranchPos* position, CQKDStyle* presetStyle)
{
    CQKDStyle* own = drawing->GetStyle(true);
    if (own == nullptr || drawing->GetStyleID() == presetStyle->GetID()) {
        drawing->SetStyleID(presetStyle->GetID());
        return;
    }
    // The own style was made over another slot's style: make it again over
    // this one, keeping only what the topic owns.
    CQKDStyleManager* styles = GetVozuDevDrawManager()->GetStyleManager();
    CQKDStyle* kept = styles != nullptr ? styles->CreateNewStyle(true, true) : nullptr;
    if (kept != nullptr) {
        std::vector<EQKDStyleAttribID> ids;
        own->GetAttribIDArray(ids);
        for (EQKDStyleAttribID id : ids) {
            CQKDStyleAttrib* attrib = own->GetAttribIn(id, true, false);
            if (attrib == nullptr || !IsBranchPosHasOwnStyleAttrib(position, id))
                continue;
            if (CQKDStyleAttrib* copy = kept->AddAttribIn(id, attrib->GetClassID())) {
                *copy = *attrib;
                copy->SetStyle(kept);
            }
        }
    }
    drawing->RemoveCustomStyle();
    drawing->SetStyleID(presetStyle->GetID());
    if (kept == nullptr)
        return;
    if (CQKDStyle* fresh = drawing->GetCustomStyle())
        fresh->MergeWith(kept, true, true);
    styles->RemoveStyle(kept);
}

void CKQVozuDevViewController::TakeShapePicture(CKQTopicDrawing* drawing, IKQBranchPos* position, EKQPresetItem item,
                                                CQKDStyle* presetStyle)
{
    using namespace controller_styles;
    if (IsBranchPosHasOwnStyleAttrib(position, KQAttrib(kKQAttrTopicShape)))
        return;
    CQKVariant const* shape = VariantOf(presetStyle->GetAttribIn(KQAttrib(kKQAttrTopicShape), false, false));
    if (shape == nullptr || (shape->AsInteger() != eShapeImage && shape->AsInteger() != eShapePictureCallout))
        return;
    IKQPageDocument* document = GetKQDoc();
    CKQStylePresetManager* presets = document != nullptr ? document->GetStylePresetManager() : nullptr;
    int picture = presets != nullptr ? presets->GetTopicShapeImageID(GetCurrentPresetID(), item) : -1;
    if (picture < 0)
        if (IKQTopicDrawing* source = GetTopicDrawing(PictureSourceFor(position)))
            picture = source->iGetBGImageID();
    if (picture >= 0)
        drawing->iSetBGImageID(picture);
}

// A theme without a picture of its own: the topic looks like the others of
// its level, the first in object-ID order with a drawing and no shape of
// its own. Restyling changes none of that, so the candidates are found in
// one walk per restyle (a walk per topic sorted the whole page each time):
// the first two of each level, the second for the first itself.
IKQBranchPos* CKQVozuDevViewController::PictureSourceFor(IKQBranchPos* position)
{
    using namespace controller_styles;
    if (!m_pictureSources) {
        m_pictureSources.emplace();
        for (IKQBranchPos* other : TopicPositionsByID()) {
            if (IsBranchPosHasOwnStyleAttrib(other, KQAttrib(kKQAttrTopicShape)) || GetTopicDrawing(other) == nullptr)
                continue;
            auto& candidates = (*m_pictureSources)[TreeLevel(other)];
            if (candidates.size() < 2)
                candidates.push_back(other);
        }
    }
    auto const found = m_pictureSources->find(TreeLevel(position));
    if (found == m_pictureSources->end())
        return nullptr;
    for (IKQBranchPos* candidate : found->second)
        if (candidate != position)
            return candidate;
    return nullptr;
}

void CKQVozuDevViewController::InheritFromParent(CKQTopicDrawing* drawing, IKQBranchPos* position, EKQPresetItem item,
                                                 EKQPresetItem parentItem, CQKDStyle* presetStyle,
                                                 IQKRichTextService* text)
{
    using namespace controller_styles;
    IKQBranchPos* parent = position->GetParent();
    if (parent == nullptr || parent->IsMainTopic() || item == eKQPresetCallout)
        return;
    CKQTopicDrawing* parentDrawing = LiveTopicDrawing(GetTopicDrawing(parent));
    CQKDStyle* parentStyle = parentDrawing != nullptr ? parentDrawing->GetStyle(false) : nullptr;
    if (parentStyle == nullptr)
        return;
    auto const parentPreset = m_mapPresetStyles.find(parentItem);
    CQKDStyle* parentPresetStyle = parentPreset != m_mapPresetStyles.end() ? parentPreset->second : nullptr;
    CQKDStyle* const sources[] = {presetStyle, parentStyle, parentPresetStyle};

    std::vector<EQKDStyleAttribID> ids;
    for (CQKDStyle* source : sources)
        if (source != nullptr)
            source->GetAttribIDArray(ids);
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    CQKDStyle* own = nullptr;
    for (EQKDStyleAttribID id : ids) {
        if (!IsInherited(id) || IsBranchPosHasOwnStyleAttrib(position, id))
            continue;
        CQKDStyleAttrib* attrib = nullptr;
        for (CQKDStyle* source : sources)
            if (source != nullptr && (attrib = source->GetAttribIn(id, true, false)) != nullptr)
                break;
        if (attrib == nullptr)
            continue;
        // A value the drawing shows already needs no own style: the text
        // alone may still differ.
        bool const shown = SameValue(drawing->GetStyle(false)->GetAttribIn(id, false, false), attrib);
        if (!shown && own == nullptr && (own = drawing->GetCustomStyle()) == nullptr)
            return;
        InheriteAttributes(text, shown ? nullptr : own, id, attrib, true);
    }
}

// A page's copy of a preset style holds the preset's values and inherits
// from the page kernel's own default style, however the copy was made (a
// new page, a preset applied, a page read): a master in the document's
// kernel would be stored as an object ID that the page's kernel reads as
// one of its own objects, and a copy without a master would no longer hear
// the page's default style. The values go into the attributes the copy has
// already, so a page read and saved again names the same objects.
void CKQVozuDevViewController::TakePresetStyle(CQKDStyle* pageStyle, CQKDStyle* presetStyle) const
{
    CKQVozuDevDrawManager* drawManager = GetVozuDevDrawManager();
    CQKDStyleManager* styles = drawManager != nullptr ? drawManager->GetStyleManager() : nullptr;
    if (pageStyle == nullptr || styles == nullptr)
        return;
    pageStyle->SetMasterStyle(styles->GetDefaultStyle());
    if (presetStyle != nullptr)
        pageStyle->MergeWith(presetStyle, false, true);
}

bool CKQVozuDevViewController::SetPreset(int presetID)
{
    using namespace controller_styles;
    IKQPageDocument* document = GetKQDoc();
    CKQStylePresetManager* presets = document != nullptr ? document->GetStylePresetManager() : nullptr;
    SKQStylePreset const* preset = presets != nullptr ? presets->GetPreset(presetID) : nullptr;
    CKQVozuDevDrawManager* drawManager = GetVozuDevDrawManager();
    CQKDStyleManager* styles = drawManager != nullptr ? drawManager->GetStyleManager() : nullptr;
    if (preset == nullptr || styles == nullptr || Data() == nullptr)
        return false;
    CQKStateUndoManager* undo = document->GetStateUndoManager();
    if (undo != nullptr)
        undo->BeginGroup(nullptr);
    drawManager->CQKUpdaterBase::BeginUpdate();

    std::vector<IKQBranchPos*> const topics = PageTopics(GetProject(), GetBranchManager());
    bool const progress = ShowsThemeProgress();
    if (progress) {
        document->CreateProgressDialog(ControllerString(EControllerString::ApplyingTheme));
        document->SetRangeProgress(0, 1000);
    }
    auto beginStage = [&](double weight, std::size_t steps) {
        if (!progress)
            return;
        document->SetSubRangeKoefProgress(weight);
        document->BeginSubRangeProgress(static_cast<int>(steps));
    };
    auto step = [&] {
        if (progress)
            document->NextSubStepProgress();
    };
    auto endStage = [&] {
        if (progress)
            document->EndSubRangeProgress();
    };

    beginStage(0.1, preset->m_styles.size());
    for (auto const& [item, style] : m_mapPresetStyles)
        if (style != nullptr)
            style->ClearAttrib();
    for (auto const& [item, source] : preset->m_styles) {
        CQKDStyle*& pageStyle = m_mapPresetStyles[item];
        if (pageStyle == nullptr)
            pageStyle = styles->CreateNewStyle(true, true);
        TakePresetStyle(pageStyle, source);
        step();
    }
    endStage();
    Data()->m_nPresetID = presetID;
    drawManager->CQKUpdaterBase::EndUpdate();
    drawManager->CQKUpdaterBase::BeginUpdate();

    std::size_t const topicCount = Data()->m_topicDrawings.size();
    beginStage(0.1, topicCount);
    for (IKQBranchPos* topic : topics) {
        Data()->m_ownAttributes.erase(topic);
        if (CKQTopicDrawing* drawing = LiveTopicDrawing(GetTopicDrawing(topic)))
            drawing->RemoveCustomStyle();
        step();
    }
    endStage();
    drawManager->CQKUpdaterBase::EndUpdate();

    beginStage(0.8, topicCount);
    for (IKQBranchPos* topic : TopLevelTopics(GetProject(), GetBranchManager()))
        UpdateBranchPosMasterStyle(topic, progress, kWholeSubTree);
    endStage();
    if (undo != nullptr)
        undo->EndGroup();
    if (progress)
        document->EndProgressDialog();
    return true;
}

// Worth a progress display: more than the main topic and a few sub-topics.
bool CKQVozuDevViewController::ShowsThemeProgress() const
{
    IKJTreeItemManager* items = m_pProject != nullptr ? m_pProject->GetTreeItemManager() : nullptr;
    IKJTreeItem* root = items != nullptr ? items->GetRoot() : nullptr;
    if (root == nullptr || root->GetSubTreeItemCount() < 1)
        return false;
    IKJTreeItem* first = root->GetSubTreeItem(0);
    return root->GetSubTreeItemCount() > 1 || (first != nullptr && first->GetSubTreeItemCount() > 0);
}

int CKQVozuDevViewController::DoLoadPresetFromFile(std::wstring const& path)
{
    IKQPageDocument* document = GetKQDoc();
    CKQStylePresetManager* presets = document != nullptr ? document->GetStylePresetManager() : nullptr;
    int const id = presets != nullptr ? presets->LoadPresetFromFile(path) : CKQStylePresetManager::kNoPreset;
    if (id != CKQStylePresetManager::kNoPreset)
        SetPreset(id);
    return id;
}

bool CKQVozuDevViewController::DoSavePresetToFile(std::wstring const& path) const
{
    IKQPageDocument* document = GetKQDoc();
    CKQStylePresetManager* presets = document != nullptr ? document->GetStylePresetManager() : nullptr;
    return presets != nullptr && presets->SavePresetToFile(GetCurrentPresetID(), path);
}
