// The font of the selected topics: reading what they share, setting a
// name, height, style or colour, and the Bigger and Smaller Font steps.
// Every change keeps three things in step for each topic: its rich text in
// the kernel, its drawing's own style and the attributes it owns (which a
// later preset keeps). A command is one undo step whose names change in
// one kernel bracket, so the views hear one batch however many topics.

#include "CKQVozuDevViewController.h"

#include <algorithm>
#include <iterator>

#include "CKQTopicDrawing.h"
#include "CKQVozuDevDrawManager.h"
#include "CQKStateUndoManager.h"
#include "IKJTask.h"
#include "IKQBranch.h"
#include "IKQBranchPos.h"
#include "IKQPageDocument.h"
#include "IQKRichTextService.h"
#include "KQTempRTS.h"
#include "QKDStyle.h"
#include "QKDStyleAttribColor.h"
#include "QKDStyleAttribVariant.h"
#include "RtfReader.h"
#include "RtfWriter.h"
#include "Utf16Text.h"

namespace topic_fonts {

using Attrib = CKQVozuDevViewController::SKQViewCtrlrTopicFontAttrib;

// The size steps of Bigger and Smaller Font, in points.
constexpr int kFontSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
constexpr int kSizeCount = static_cast<int>(std::size(kFontSizes));
// Heights in the text service are twentieths of a point, while the step table and the style
// attribute use whole points, so 12 points is a height of 240.
constexpr int kTwentieths = 20;
// Beyond the steps a point at a time, within what a text height holds.
constexpr int kLargestHeight = 32760;
// Equal to the first step, 8 points times 20. A height at or below it is not made smaller.
constexpr int kSmallestHeight = 160;
constexpr int kWholeSubTree = 100000;

struct TopicText {
    IKQBranchPos* position;
    CKQTopicDrawing* drawing;
    IKJTask* task;
};

// Reads one property at the character the service has selected.
bool ReadProperty(IQKRichTextService& text, int kind, Attrib& out)
{
    switch (kind) {
    case Attrib::kName:
        return text.GetFontName(out.m_sName);
    case Attrib::kHeight:
        return text.GetFontHeight(out.m_nValue);
    case Attrib::kStyle:
        return text.GetFontStyle(out.m_nValue);
    case Attrib::kColor:
        // The mask stands behind the && so that it runs just after a successful read, and the
        // comma's true keeps a black result of 0 from counting as a failure. With the top byte
        // cleared, two topics compare equal whenever their 24 colour bits agree.
        return text.GetFontColor(out.m_nColor) && (out.m_nColor &= 0xFFFFFF, true);
    case Attrib::kBackColor:
        return text.GetFontBackColor(out.m_nColor) && (out.m_nColor &= 0xFFFFFF, true);
    default:
        return false;
    }
}

// Loads the topic's text and reads the property at its first character;
// false for an empty text or a property the service cannot tell.
bool ReadTopicFont(IQKRichTextService& text, IKJTask* task, int kind, Attrib& out)
{
    // SetText replaces what the service held, so one service can serve a whole loop of topics. The
    // text stays loaded after the return, and IncreaseDecreaseSelectedTopicsFontHeight relies on
    // that when it goes on to edit it.
    text.SetText(task->GetName());
    if (text.GetTextLength() <= 0)
        return false;
    // The first character speaks for the whole topic; different formatting further on is not
    // noticed here.
    text.SetSel(0, 1);
    return ReadProperty(text, kind, out);
}

// The argument's type reaches SetValue as it is, so callers pass c_str() for a font name and an
// int for a size or style.
template <class T>
CQKVariant Variant(T value)
{
    CQKVariant variant;
    variant.SetValue(value);
    return variant;
}

// The end is one past the text length: a text of 5 characters is selected from 0 to 6.
void SelectAll(IQKRichTextService& text)
{
    text.SetSel(0, text.GetTextLength() + 1);
}

// Looks in the drawing's custom style first and adds an attribute of the given class when none is
// found, so repeated changes write to the same attribute. A null drawing, or one without a custom
// style, gives null, and the two setters below then write nothing.
CQKDStyleAttrib* OwnAttrib(CKQTopicDrawing* drawing, EQKDStyleAttribID id, ClassID const* record)
{
    CQKDStyle* own = drawing != nullptr ? drawing->GetCustomStyle() : nullptr;
    if (own == nullptr)
        return nullptr;
    CQKDStyleAttrib* attrib = own->GetAttribIn(id, true, false);
    return attrib != nullptr ? attrib : own->AddAttribIn(id, record);
}

// The cast also covers an attribute that already exists under this id with another class: it is
// left as it is instead of being written through the wrong type.
void SetOwnVariant(CKQTopicDrawing* drawing, EQKDStyleAttribID id, CQKVariant const& value)
{
    if (auto* attrib = dynamic_cast<CQKDStyleAttribVariant*>(OwnAttrib(drawing, id, &class_CQKDStyleAttribVariant)))
        attrib->SetValue(value);
}

void SetOwnColour(CKQTopicDrawing* drawing, EQKDStyleAttribID id, QKULong colour)
{
    GY_COLOR value;
    value = colour;
    if (auto* attrib = dynamic_cast<CQKDStyleAttribColor*>(OwnAttrib(drawing, id, &class_CQKDStyleAttribColor)))
        attrib->SetValue(value);
}

}  // namespace topic_fonts

// One topic's part of a font command: its new text and the attribute its
// own style takes.
struct CKQVozuDevViewController::FontChange {
    IKQBranchPos* position;
    CKQTopicDrawing* drawing;
    IKJTask* task;
    // The name as the task returned it. ApplyFontChanges compares it with the new text and skips
    // the kernel write when the two are equal.
    std::wstring before;
    std::wstring after;
    EQKDStyleAttribID id;
    // Read when isColour is false; a colour change leaves it empty and fills the next field
    // instead.
    CQKVariant value;
    QKULong colour = 0;
    bool isColour = false;
};

// The caller sets m_nKind to choose the property, and the answer lands in the matching field of
// the same struct. A position without a branch or task gives false.
bool CKQVozuDevViewController::ReadTopicFont(IKQBranchPos* position, SKQViewCtrlrTopicFontAttrib& attrib) const
{
    IKQBranch* branch = position != nullptr ? position->GetBranch() : nullptr;
    IKJTask* task = branch != nullptr ? branch->GetTask() : nullptr;
    if (task == nullptr)
        return false;
    CKQTempRTS pooled;
    return topic_fonts::ReadTopicFont(*pooled.GetService(), task, attrib.m_nKind, attrib);
}

// Steps one height up or down, in twentieths of a point. A height between two table entries goes
// to the nearest entry in the asked direction: 250 becomes 280 when increased and 240 when
// decreased. A result equal to the input means there is no further step, and callers test for
// that.
int CKQVozuDevViewController::NextFontHeight(int height, bool increase)
{
    using namespace topic_fonts;
    if (increase) {
        // The lower bound is inclusive, so a height exactly on a step moves on: 240 gives 280.
        // Heights outside the table fall through to the one-point step, for example 1440 to 1460
        // above it and 140 to 160 below it.
        for (int i = 0; i + 1 < kSizeCount; ++i)
            if (height >= kFontSizes[i] * kTwentieths && height < kFontSizes[i + 1] * kTwentieths)
                return kFontSizes[i + 1] * kTwentieths;
        return height < kLargestHeight ? height + kTwentieths : height;
    }
    // Here the upper bound is the inclusive one, so 280 gives 240. Every height above 160 and up
    // to 1440 finds its pair in this loop; what falls through is either larger, such as 1500 going
    // to 1480, or already at 160 or less and returned unchanged.
    for (int i = kSizeCount - 1; i >= 1; --i)
        if (height > kFontSizes[i - 1] * kTwentieths && height <= kFontSizes[i] * kTwentieths)
            return kFontSizes[i - 1] * kTwentieths;
    return height > kSmallestHeight ? height - kTwentieths : height;
}

bool CKQVozuDevViewController::CanChangeTopicFont() const
{
    return !IsTextEditing() && !SelectedTopics().empty();
}

// Gives the smallest and largest first-character height among the topics. Topics without a task,
// without text or with an unreadable height are passed over, and an empty result means that no
// height could be read. The positions in the list must not be null.
std::optional<std::pair<int, int>> CKQVozuDevViewController::FontHeightRange(
    std::vector<IKQBranchPos*> const& topics) const
{
    std::optional<std::pair<int, int>> range;
    CKQTempRTS pooled;
    IQKRichTextService& text = *pooled.GetService();
    for (IKQBranchPos* position : topics) {
        IKJTask* task = position->GetBranch() != nullptr ? position->GetBranch()->GetTask() : nullptr;
        topic_fonts::Attrib read;
        if (task == nullptr || !topic_fonts::ReadTopicFont(text, task, topic_fonts::Attrib::kHeight, read))
            continue;
        // The first readable height becomes both ends of the range, so the min and max below need
        // no artificial starting values.
        if (!range)
            range.emplace(read.m_nValue, read.m_nValue);
        range->first = std::min(range->first, read.m_nValue);
        range->second = std::max(range->second, read.m_nValue);
    }
    return range;
}

// Increasing asks about the tallest topic and decreasing about the smallest, so a single topic at
// the limit turns the step off for the whole selection.
bool CKQVozuDevViewController::CanIncreaseDecreaseFontSize(bool increase) const
{
    // One below the height at which NextFontHeight stops adding points, just as the next constant
    // repeats its lower limit. These bounds have to change together with those in NextFontHeight.
    constexpr int kLargestToGrow = 32759;
    constexpr int kSmallestToShrink = 160;
    std::optional<std::pair<int, int>> range;
    if (SelectionSnapshot const* snapshot = m_pSelectionSnapshot) {
        // Both steps ask: the texts are read once for the two.
        if (snapshot->m_topics.empty())
            return false;
        // A flag of its own is needed because an empty range is a valid result: without it, a
        // selection with no readable heights would be read again on each question.
        if (!snapshot->m_heightsRead) {
            snapshot->m_heights = FontHeightRange(snapshot->m_topics);
            snapshot->m_heightsRead = true;
        }
        range = snapshot->m_heights;
    } else {
        std::vector<IKQBranchPos*> const topics = SelectedTopics();
        if (topics.empty())
            return false;
        range = FontHeightRange(topics);
    }
    // With no readable height there is no limit to compare against, so the step stays available;
    // the command itself skips topics it cannot read.
    if (!range)
        return true;
    return increase ? range->second <= kLargestToGrow : range->first > kSmallestToShrink;
}

// With a drawing, answers for that one topic; without one, for what the selected topics share.
// Differing topics are reported by kind: names give true with an empty name, heights true with -1,
// colours false, and styles true with the flags common to the topics read. An empty drawing
// selection gives false in both modes.
bool CKQVozuDevViewController::GetTopicFontAttribute(SKQViewCtrlrTopicFontAttrib& attrib,
                                                     CKQTopicDrawing* drawing) const
{
    using namespace topic_fonts;
    if (SelectedDrawings().empty())
        return false;
    CKQTempRTS pooled;
    IQKRichTextService& text = *pooled.GetService();
    if (drawing != nullptr) {
        IKQBranchPos* position = FindBranchPosByDrawing(drawing);
        IKJTask* task = position != nullptr && position->GetBranch() != nullptr ? position->GetBranch()->GetTask()
                                                                                 : nullptr;
        if (task == nullptr)
            return false;
        text.SetText(task->GetName());
        // An empty text is still asked for its property, just without selecting a character,
        // whereas the shared reading further down skips such topics.
        if (text.GetTextLength() > 0)
            text.SetSel(0, 1);
        return ReadProperty(text, attrib.m_nKind, attrib);
    }
    bool any = false;
    Attrib first;
    first.m_nKind = attrib.m_nKind;
    // All bits set is the neutral start for the AND below: styles 3 and 1 leave 1, the flag both
    // topics have.
    int sharedStyle = ~0;
    for (IKQBranchPos* position : SelectedTopics()) {
        IKJTask* task = position->GetBranch() != nullptr ? position->GetBranch()->GetTask() : nullptr;
        Attrib read;
        if (task == nullptr || !topic_fonts::ReadTopicFont(text, task, attrib.m_nKind, read))
            continue;
        if (!any) {
            // The first topic that could be read becomes the reference. It is then compared with
            // itself in the same pass, which is harmless and spares a special case.
            first = read;
            first.m_nKind = attrib.m_nKind;
            any = true;
        }
        switch (attrib.m_nKind) {
        case Attrib::kName:
            if (read.m_sName != first.m_sName) {
                // One difference settles the answer, so the remaining topics are not read.
                attrib.m_sName.clear();
                return true;
            }
            break;
        case Attrib::kHeight:
            if (read.m_nValue != first.m_nValue) {
                attrib.m_nValue = -1;
                return true;
            }
            break;
        case Attrib::kStyle:
            sharedStyle &= read.m_nValue;
            break;
        default:
            if (read.m_nColor != first.m_nColor)
                return false;
            break;
        }
    }
    if (!any)
        return false;
    switch (attrib.m_nKind) {
    case Attrib::kName:
        attrib.m_sName = first.m_sName;
        return true;
    case Attrib::kHeight:
        attrib.m_nValue = first.m_nValue;
        // A height of 0 counts as no answer, unlike a shared style of 0 or a black colour.
        return first.m_nValue != 0;
    case Attrib::kStyle:
        attrib.m_nValue = sharedStyle;
        return true;
    default:
        // A shared colour 0 is black, as good an answer as any other.
        attrib.m_nColor = first.m_nColor;
        return true;
    }
}

namespace topic_fonts {

// Turns the true or false of GetTopicFontAttribute into 1 or 0 and copies out the field the member
// pointer names. On 0 the caller's variable keeps its old value.
template <class Value>
int ReadSelected(CKQVozuDevViewController const& controller, int kind, CKQTopicDrawing* drawing, Value& out,
                 Value Attrib::*field)
{
    Attrib attrib;
    attrib.m_nKind = kind;
    if (!controller.GetTopicFontAttribute(attrib, drawing))
        return 0;
    out = attrib.*field;
    return 1;
}

}  // namespace topic_fonts

int CKQVozuDevViewController::GetSelectedTopicFontName(std::wstring& name, CKQTopicDrawing* drawing) const
{
    return topic_fonts::ReadSelected(*this, SKQViewCtrlrTopicFontAttrib::kName, drawing, name,
                                     &SKQViewCtrlrTopicFontAttrib::m_sName);
}

// The height is in twentieths of a point. A result of 1 with a height of -1 means the selected
// topics differ.
int CKQVozuDevViewController::GetSelectedTopicFontHeight(int& height, CKQTopicDrawing* drawing) const
{
    return topic_fonts::ReadSelected(*this, SKQViewCtrlrTopicFontAttrib::kHeight, drawing, height,
                                     &SKQViewCtrlrTopicFontAttrib::m_nValue);
}

// A flag is set when every topic that could be read has it at its first character.
int CKQVozuDevViewController::GetSelectedTopicFontStyle(int& style, CKQTopicDrawing* drawing) const
{
    return topic_fonts::ReadSelected(*this, SKQViewCtrlrTopicFontAttrib::kStyle, drawing, style,
                                     &SKQViewCtrlrTopicFontAttrib::m_nValue);
}

// Returns 0 for differing colours as well as for no readable topic; there is no marker value for a
// mixed colour as there is for a height.
int CKQVozuDevViewController::GetSelectedTopicFontColor(QKULong& colour, CKQTopicDrawing* drawing) const
{
    return topic_fonts::ReadSelected(*this, SKQViewCtrlrTopicFontAttrib::kColor, drawing, colour,
                                     &SKQViewCtrlrTopicFontAttrib::m_nColor);
}

int CKQVozuDevViewController::GetSelectedTopicFontBackColor(QKULong& colour, CKQTopicDrawing* drawing) const
{
    return topic_fonts::ReadSelected(*this, SKQViewCtrlrTopicFontAttrib::kBackColor, drawing, colour,
                                     &SKQViewCtrlrTopicFontAttrib::m_nColor);
}

// Builds one FontChange per usable topic, formatting the text in the temporary service, and leaves
// kernel and drawings untouched until ApplyFontChanges gets the whole list. Topics without a topic
// drawing or a task are left out. Returns 0 when nothing can be changed.
int CKQVozuDevViewController::UpdateTopicFontAttribute(SKQViewCtrlrTopicFontAttrib const& attrib)
{
    using namespace topic_fonts;
    std::vector<IKQBranchPos*> const topics = SelectedTopics();
    if (topics.empty() || attrib.m_nKind < Attrib::kName || attrib.m_nKind > Attrib::kBackColor)
        return 0;
    CKQTempRTS pooled;
    IQKRichTextService& text = *pooled.GetService();
    std::vector<FontChange> changes;
    bool firstStyle = true;
    int flagsSet = 0;
    for (IKQBranchPos* position : topics) {
        auto* drawing = dynamic_cast<CKQTopicDrawing*>(GetTopicDrawing(position));
        IKJTask* task = position->GetBranch() != nullptr ? position->GetBranch()->GetTask() : nullptr;
        if (drawing == nullptr || task == nullptr)
            continue;
        // The values follow the field order of FontChange. The id is a placeholder that each case
        // below replaces.
        FontChange change{position, drawing, task, task->GetName(), {}, kQKDAttrFontFace, CQKVariant(), 0, false};
        text.SetText(change.before);
        bool const hasText = text.GetTextLength() > 0;
        switch (attrib.m_nKind) {
        case Attrib::kName:
            change.id = kQKDAttrFontFace;
            change.value = Variant(attrib.m_sName.c_str());
            if (hasText) {
                SelectAll(text);
                text.SetFontName(attrib.m_sName);
            }
            break;
        case Attrib::kHeight:
            change.id = kQKDAttrFontSize;
            // The drawing's style takes whole points and the rich text keeps the exact height: 250
            // is stored as 12 in the style and as 250 in the text.
            change.value = Variant(attrib.m_nValue / kTwentieths);
            if (hasText) {
                SelectAll(text);
                text.SetFontHeight(attrib.m_nValue);
            }
            break;
        // The value is a set of flags to toggle, not the final style. The first topic toggles them
        // and the others follow its outcome, so a mixed selection ends up alike in those flags.
        // Toggling flag 1 with a first topic of 0 gives 1, and a second topic of 2 becomes 3; had
        // the first been 3 it would become 2, and a second topic of 1 would become 0.
        case Attrib::kStyle: {
            int current = 0;
            if (hasText) {
                text.SetSel(0, 1);
                if (!text.GetFontStyle(current))
                    current = 0;
            }
            int flags = 0;
            if (firstStyle) {
                flags = current ^ attrib.m_nValue;
                // Keeps those toggled flags that ended up on in the first topic; the later topics
                // clear the toggled flags and then take these.
                flagsSet = flags & attrib.m_nValue;
                firstStyle = false;
            } else {
                flags = (current & ~attrib.m_nValue) | flagsSet;
            }
            change.id = kQKDAttrFontStyle;
            change.value = Variant(flags);
            if (hasText) {
                // The flags worked out from the first character go to the whole text, so style
                // differences inside the topic are evened out.
                SelectAll(text);
                text.SetFontStyle(flags);
            }
            break;
        }
        case Attrib::kColor:
        case Attrib::kBackColor: {
            bool const fore = attrib.m_nKind == Attrib::kColor;
            change.id = fore ? kQKDAttrTextColor : kQKDAttrTextBackColor;
            change.colour = attrib.m_nColor & 0xFFFFFF;
            change.isColour = true;
            if (hasText) {
                SelectAll(text);
                fore ? text.SetFontColor(change.colour) : text.SetFontBackColor(change.colour);
            }
            break;
        }
        }
        // For a topic without text the two strings stay equal, so its name is not written, yet its
        // drawing style still takes the new attribute.
        change.after = hasText ? text.GetText(true) : change.before;
        changes.push_back(std::move(change));
    }
    // Size and style stay the topic's own; a name or colour re-masters it,
    // since the preset's text attributes come with them.
    bool const remaster = attrib.m_nKind == Attrib::kName || attrib.m_nKind == Attrib::kColor ||
                          attrib.m_nKind == Attrib::kBackColor;
    return ApplyFontChanges(changes, remaster);
}

// Writes the prepared changes in a fixed order: own style attributes and their ownership, then the
// names, then the re-mastering if asked for, all inside one undo group. An empty list returns 0
// before the group opens, so it leaves no undo step. No path returns between BeginGroup and
// EndGroup, which keeps them paired.
int CKQVozuDevViewController::ApplyFontChanges(std::vector<FontChange>& changes, bool remaster)
{
    using namespace topic_fonts;
    if (changes.empty())
        return 0;
    IKQPageDocument* document = GetKQDoc();
    CQKStateUndoManager* undo = document != nullptr ? document->GetStateUndoManager() : nullptr;
    if (undo != nullptr)
        undo->BeginGroup(nullptr);
    CKQVozuDevDrawManager* drawManager = GetVozuDevDrawManager();
    // The qualified name runs CQKUpdaterBase's own version even where a derived class overrides
    // it. EndUpdate below is qualified the same way so that the pair matches.
    if (drawManager != nullptr)
        drawManager->CQKUpdaterBase::BeginUpdate();
    for (FontChange& change : changes) {
        if (change.isColour)
            SetOwnColour(change.drawing, change.id, change.colour);
        else
            SetOwnVariant(change.drawing, change.id, change.value);
        // Owned once is enough: a topic made bigger ten times owns its
        // size once.
        if (!IsBranchPosHasOwnStyleAttrib(change.position, change.id))
            MapBranchPosOwnStyleAttrib(change.position, change.id);
    }
    if (drawManager != nullptr)
        drawManager->CQKUpdaterBase::EndUpdate();
    KernelBeginUpdate();
    // Comparing first keeps unchanged names from being written to the kernel.
    for (FontChange& change : changes)
        if (change.after != change.before)
            change.task->SetName(change.after);
    KernelEndUpdate();
    // Comes after the names are written and ownership is recorded, so the master style is worked
    // out from the finished state, and still within the undo group.
    if (remaster) {
        std::vector<IKQBranchPos*> tops;
        tops.reserve(changes.size());
        for (FontChange const& change : changes)
            tops.push_back(change.position);
        // A sub-tree re-mastered once, however many of its topics changed.
        RemoveSubItemsFromArray(tops);
        for (IKQBranchPos* position : tops)
            UpdateBranchPosMasterStyle(position, false, kWholeSubTree);
    }
    if (undo != nullptr)
        undo->EndGroup();
    return 1;
}

namespace topic_fonts {

// Holds thumbnail updates back while the command runs, then makes one if something changed. If
// they were already held back on entry, the flag stays set and no update is made here, which
// leaves it to the outer caller.
template <class Set>
int SetWithThumbnail(CKQVozuDevViewController& controller, Set set)
{
    bool const wasSuppressed = controller.SetNotUpdateThumbnail(true);
    int const result = set();
    // The old state has to be back before UpdateThumbnail is called.
    controller.SetNotUpdateThumbnail(wasSuppressed);
    if (!wasSuppressed && result != 0)
        controller.UpdateThumbnail();
    return result;
}

}  // namespace topic_fonts

int CKQVozuDevViewController::SetSelectedTopicFontName(std::wstring const& name)
{
    SKQViewCtrlrTopicFontAttrib attrib;
    attrib.m_nKind = SKQViewCtrlrTopicFontAttrib::kName;
    attrib.m_sName = name;
    return topic_fonts::SetWithThumbnail(*this, [&] { return UpdateTopicFontAttribute(attrib); });
}

// Takes twentieths of a point, so 12 points is passed as 240.
int CKQVozuDevViewController::SetSelectedTopicFontHeight(int height)
{
    SKQViewCtrlrTopicFontAttrib attrib;
    attrib.m_nKind = SKQViewCtrlrTopicFontAttrib::kHeight;
    attrib.m_nValue = height;
    return topic_fonts::SetWithThumbnail(*this, [&] { return UpdateTopicFontAttribute(attrib); });
}

// Toggles the given flags relative to the first topic. To switch flags on or off regardless of
// their present state, SetSelectedTopicFontTraits takes a mask and values.
int CKQVozuDevViewController::SetSelectedTopicFontStyle(int style)
{
    SKQViewCtrlrTopicFontAttrib attrib;
    attrib.m_nKind = SKQViewCtrlrTopicFontAttrib::kStyle;
    attrib.m_nValue = style;
    return topic_fonts::SetWithThumbnail(*this, [&] { return UpdateTopicFontAttribute(attrib); });
}

// The low 24 bits are used; UpdateTopicFontAttribute masks off the rest.
int CKQVozuDevViewController::SetSelectedTopicFontColor(QKULong colour)
{
    SKQViewCtrlrTopicFontAttrib attrib;
    attrib.m_nKind = SKQViewCtrlrTopicFontAttrib::kColor;
    attrib.m_nColor = colour;
    return topic_fonts::SetWithThumbnail(*this, [&] { return UpdateTopicFontAttribute(attrib); });
}

int CKQVozuDevViewController::SetSelectedTopicFontBackColor(QKULong colour)
{
    SKQViewCtrlrTopicFontAttrib attrib;
    attrib.m_nKind = SKQViewCtrlrTopicFontAttrib::kBackColor;
    attrib.m_nColor = colour;
    return topic_fonts::SetWithThumbnail(*this, [&] { return UpdateTopicFontAttribute(attrib); });
}

// Each topic steps from its own height, so differences in the selection survive: 240 and 320
// become 280 and 360. Topics already at the limit are left out, and if none remains the result is
// 0 with no undo step.
int CKQVozuDevViewController::IncreaseDecreaseSelectedTopicsFontHeight(bool increase)
{
    using namespace topic_fonts;
    std::vector<IKQBranchPos*> const topics = SelectedTopics();
    if (topics.empty())
        return 0;
    CKQTempRTS pooled;
    IQKRichTextService& text = *pooled.GetService();
    std::vector<FontChange> changes;
    for (IKQBranchPos* position : topics) {
        auto* drawing = dynamic_cast<CKQTopicDrawing*>(GetTopicDrawing(position));
        IKJTask* task = position->GetBranch() != nullptr ? position->GetBranch()->GetTask() : nullptr;
        Attrib read;
        // A topic without text has no height to step from.
        if (drawing == nullptr || task == nullptr || !topic_fonts::ReadTopicFont(text, task, Attrib::kHeight, read) ||
            read.m_nValue <= 0)
            continue;
        int const height = NextFontHeight(read.m_nValue, increase);
        if (height == read.m_nValue)
            continue;
        FontChange change{position, drawing, task, task->GetName(), {}, kQKDAttrFontSize,
                          Variant(height / kTwentieths), 0, false};
        // Works on the text that ReadTopicFont loaded just before; loading another text in between
        // would put the wrong name into this change.
        SelectAll(text);
        text.SetFontHeight(height);
        change.after = text.GetText(true);
        changes.push_back(std::move(change));
    }
    return ApplyFontChanges(changes, false);
}

namespace topic_fonts {

// A task's name holds rich text as RTF. It is converted to UTF-16 for the reader because the width
// of wchar_t depends on the platform; WriteName goes the opposite way.
platform::text::AttributedText ReadName(IKJTask* task)
{
    return platform::rtf::RtfReader::ReadRichText(platform::text::WideToUtf16(task->GetName()));
}

std::wstring WriteName(platform::text::AttributedText const& text)
{
    return platform::text::Utf16ToWide(platform::rtf::RtfWriter::Write(text));
}

int StyleBits(platform::text::CharacterAttributes const& a)
{
    return (a.bold ? CKQVozuDevViewController::kFontBold : 0) | (a.italic ? CKQVozuDevViewController::kFontItalic : 0) |
           (a.underline ? CKQVozuDevViewController::kFontUnderline : 0) |
           (a.strikethrough ? CKQVozuDevViewController::kFontStrikeOut : 0);
}

// The mask names the traits to touch and the bits give their new state. With bold and italic in
// the mask and just bold in the bits, bold goes on, italic goes off, and underline and
// strikethrough stay as they are.
void SetStyleBits(platform::text::CharacterAttributes& a, int mask, int bits)
{
    auto set = [mask, bits](bool& field, int bit) {
        if ((mask & bit) != 0)
            field = (bits & bit) != 0;
    };
    set(a.bold, CKQVozuDevViewController::kFontBold);
    set(a.italic, CKQVozuDevViewController::kFontItalic);
    set(a.underline, CKQVozuDevViewController::kFontUnderline);
    set(a.strikethrough, CKQVozuDevViewController::kFontStrikeOut);
}

}  // namespace topic_fonts

// Sets traits run by run on the parsed text instead of toggling them over the whole of it, so a
// name with one italic word keeps that word italic when bold is switched on. A mask with none of
// its low four bits set changes nothing and returns 0.
int CKQVozuDevViewController::SetSelectedTopicFontTraits(int mask, int bits)
{
    using namespace topic_fonts;
    std::vector<IKQBranchPos*> const topics = SelectedTopics();
    if (topics.empty() || (mask & 0xF) == 0)
        return 0;
    std::vector<FontChange> changes;
    changes.reserve(topics.size());
    for (IKQBranchPos* position : topics) {
        auto* drawing = dynamic_cast<CKQTopicDrawing*>(GetTopicDrawing(position));
        IKJTask* task = position->GetBranch() != nullptr ? position->GetBranch()->GetTask() : nullptr;
        if (drawing == nullptr || task == nullptr)
            continue;
        platform::text::AttributedText const before = ReadName(task);
        std::vector<platform::text::AttributeRun> runs = before.Runs();
        for (platform::text::AttributeRun& run : runs)
            SetStyleBits(run.attributes, mask, bits);
        // Characters and paragraph alignments pass through unchanged; just the run attributes are
        // new.
        platform::text::AttributedText const after(before.String(), std::move(runs), before.Alignments());
        // The drawing's style holds one set of flags for the topic, so the first run provides it.
        // A name without runs takes the requested bits directly.
        int const flags = after.Runs().empty() ? (bits & mask) : StyleBits(after.Runs().front().attributes);
        FontChange change{position, drawing, task, task->GetName(), {}, kQKDAttrFontStyle, Variant(flags), 0, false};
        // When the parsed texts are equal the original string is reused, because writing the RTF
        // anew could give a different string for the same content and cause a needless rename. The
        // style attribute is applied either way.
        change.after = after == before ? change.before : WriteName(after);
        changes.push_back(std::move(change));
    }
    return SetWithThumbnail(*this, [&] { return ApplyFontChanges(changes, false); });
}

// Alignment lives in the topic's rich text alone, so this bypasses ApplyFontChanges: no style
// attribute is set and nothing is re-mastered. Returns 1 when at least one topic was rewritten.
int CKQVozuDevViewController::SetSelectedTopicsAlignment(int alignment)
{
    using platform::text::TextAlignment;
    // The range is checked before the cast, so a value outside the enumeration never becomes a
    // TextAlignment.
    if (alignment < 0 || alignment > static_cast<int>(TextAlignment::Justified))
        return 0;
    auto const wanted = static_cast<TextAlignment>(alignment);
    std::vector<IKQBranchPos*> const topics = SelectedTopics();
    IKQPageDocument* document = GetKQDoc();
    CQKStateUndoManager* undo = document != nullptr ? document->GetStateUndoManager() : nullptr;
    // The new texts are prepared in full first, so the kernel bracket further down contains
    // nothing but SetName calls.
    struct Aligned {
        IKJTask* task;
        std::wstring text;
    };
    std::vector<Aligned> aligned;
    aligned.reserve(topics.size());
    for (IKQBranchPos* position : topics) {
        IKJTask* task = position->GetBranch() != nullptr ? position->GetBranch()->GetTask() : nullptr;
        if (task == nullptr || dynamic_cast<CKQTopicDrawing*>(GetTopicDrawing(position)) == nullptr)
            continue;
        platform::text::AttributedText const before = topic_fonts::ReadName(task);
        // Topics already aligned as wanted are skipped. The test is also true for an empty list of
        // alignments, so a name that has none is skipped too.
        if (std::all_of(before.Alignments().begin(), before.Alignments().end(),
                        [wanted](TextAlignment a) { return a == wanted; }))
            continue;
        // One entry for each existing alignment keeps the count in step with the text being
        // rebuilt.
        std::vector<TextAlignment> all(before.Alignments().size(), wanted);
        aligned.push_back({task, topic_fonts::WriteName({before.String(), before.Runs(), std::move(all)})});
    }
    // One undo step and one kernel update for the whole selection: the
    // views hear one batch however many topics.
    if (undo != nullptr)
        undo->BeginGroup(nullptr);
    if (!aligned.empty()) {
        KernelBeginUpdate();
        for (Aligned const& topic : aligned)
            topic.task->SetName(topic.text);
        KernelEndUpdate();
    }
    if (undo != nullptr)
        undo->EndGroup();
    if (!aligned.empty())
        UpdateThumbnail();
    return aligned.empty() ? 0 : 1;
}
