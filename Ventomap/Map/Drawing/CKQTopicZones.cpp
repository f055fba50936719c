// The zones of a topic drawing: its four buttons (note, task information,
// hyperlink, show/hide), the text zone and one zone per icon; where they
// stand, how they are painted, what a click on each reports and how their
// tool tips are kept. Zones are never deleted here: one that is not needed
// is deactivated and kept, so the same zone comes back with its icon.

#include <algorithm>
#include <limits>

#include "CKQTopicDrawing.h"
#include "CKQVozuDevDrawManager.h"
#include "CQKObjectManagerT.h"
#include "IGYGraphics.h"
#include "IQKRichTextService.h"
#include "KQTopicButtonImages.h"
#include "QKDDrawKernelEvent.h"
#include "QKDEditTextActiveZone.h"
#include "QKDTriggerActiveZone.h"

namespace {

// The buttons straddle the topic's top edge, from 9 above it to 7 below.
constexpr double kButtonTop = 7.0 - CKQTopicDrawing::kButtonSide;
// Distance of each button's right edge from the topic's right edge.
constexpr double kNoteInset = 5.0;
constexpr double kHyperlinkInset = 20.0;
constexpr double kTaskInfoInset = 35.0;
// Icons stand in one row, this far apart.
constexpr double kIconGap = 2.0;

}  // namespace

// --- Finding zones ---------------------------------------------------------------------------

bool CKQTopicDrawing::IsZoneAt(CQKDActiveZone const* zone, int index) const
{
    return zone != nullptr && zone == GetZone(index);
}

bool CKQTopicDrawing::IsFixedZone(CQKDActiveZone const* zone) const
{
    for (int index = kNoteZone; index <= kTextZone; ++index) {
        if (IsZoneAt(zone, index))
            return true;
    }
    return false;
}

int CKQTopicDrawing::GetIconIDByAZID(QKLong zoneID) const
{
    auto const& zones = TopicProps().m_mapIconZones;
    auto const found = zones.find(zoneID);
    return found != zones.end() ? static_cast<int>(found->second) : -1;
}

// A map read from outside bytes may name any object: only a trigger zone
// of this very topic, none of its buttons, shows an icon. Most zones a
// topic has are its buttons and resize handles, none of them listed as an
// icon's: the lookup in the topic's own list comes first, as it alone
// rules them out without asking the zone's class.
int CKQTopicDrawing::IconOfZone(CQKDActiveZone const* zone) const
{
    if (zone == nullptr)
        return -1;
    int const icon = GetIconIDByAZID(zone->GetID());
    if (icon == -1 || zone->GetDrawing() != this || !zone->IsKindOf(&class_CQKDTriggerActiveZone) ||
        IsFixedZone(zone))
        return -1;
    return icon;
}

CQKDActiveZone* CKQTopicDrawing::GetAZByIconID(int iconID) const
{
    auto* objects = GetObjectManager();
    if (objects == nullptr)
        return nullptr;
    for (auto const& [zoneID, icon] : TopicProps().m_mapIconZones) {
        if (icon != iconID)
            continue;
        auto* zone = dynamic_cast<CQKDActiveZone*>(objects->GetObjectByID(static_cast<int>(zoneID)));
        if (zone != nullptr && IconOfZone(zone) == iconID)
            return zone;
    }
    return nullptr;
}

bool CKQTopicDrawing::IsAZNowIcon(CQKDActiveZone const* zone) const
{
    return IconOfZone(zone) != -1 && zone->IsActive();
}

// --- Activation -----------------------------------------------------------------------------

CQKDActiveZone* CKQTopicDrawing::CreateButtonZone(int index)
{
    static constexpr QKULong kCursors[] = {kLinkCursor, kLinkCursor, kLinkCursor, kCollapseCursor, kTextCursor};
    auto const field = ZoneField(index);
    if (field == nullptr)
        return nullptr;
    ClassID const* record = index == kTextZone ? &class_CQKDEditTextActiveZone : &class_CQKDTriggerActiveZone;
    CQKDActiveZone* zone = CreateActiveZone(kCursors[index], record);
    Change([field, zone](CKQTopicDrawingFields& data) { data.*field = CQKDActiveZoneRef(zone); });
    return zone;
}

CQKDActiveZone* CKQTopicDrawing::ActivateIconZone(int iconID)
{
    if (CQKDActiveZone* zone = GetAZByIconID(iconID))
        return zone;
    // Mapped at once, so that the next call finds it again.
    CQKDActiveZone* zone = CreateActiveZone(kIconCursor, &class_CQKDTriggerActiveZone);
    if (zone != nullptr) {
        QKLong const zoneID = zone->GetID();
        Change([zoneID, iconID](CKQTopicDrawingFields& data) { data.m_mapIconZones.emplace(zoneID, iconID); });
    }
    return zone;
}

CQKDActiveZone* CKQTopicDrawing::ActivateActiveZone(int index, bool active, bool setUp)
{
    if (index < 0)
        return nullptr;
    CQKDActiveZone* zone = nullptr;
    if (index < kFirstIconZone) {
        zone = GetZone(index);
        if (zone == nullptr && active)
            zone = CreateButtonZone(index);
    } else {
        zone = ActivateIconZone(index - kFirstIconZone);
    }
    if (zone == nullptr || zone->IsDelete())
        return nullptr;
    bool const changed = zone->IsActive() != active;
    if (!active) {
        DeactivateZone(zone);
    } else if (changed) {
        zone->SetActive(true);
    }
    if (active && setUp)
        SetUpClicableZone(zone);
    // A button that goes away must be painted away as well.
    if ((active && setUp) || changed)
        Invalidate();
    return zone;
}

void CKQTopicDrawing::DeactivateZone(CQKDActiveZone* zone)
{
    if (zone == nullptr)
        return;
    if (zone->IsActive())
        zone->SetActive(false);
    DropZoneToolTip(zone);
}

void CKQTopicDrawing::SetZoneHint(int index, std::wstring const& hint)
{
    CQKDActiveZone* zone = GetZone(index);
    if (zone == nullptr) {
        zone = CreateButtonZone(index);
        DeactivateZone(zone);
    }
    if (zone != nullptr && zone->GetToolTip() != hint)
        zone->SetToolTip(hint);
}

void CKQTopicDrawing::iSetShowHideState(bool state)
{
    auto* zone = dynamic_cast<CQKDTriggerActiveZone*>(GetZone(kShowHideZone));
    if (zone == nullptr)
        return;
    zone->SetClickState(state);
    QKULong const cursor = state ? kCollapseCursor : kExpandCursor;
    if (zone->GetCursor() != cursor)
        zone->SetCursor(cursor);
}

bool CKQTopicDrawing::iGetShowHideState() const
{
    auto* zone = dynamic_cast<CQKDTriggerActiveZone*>(GetZone(kShowHideZone));
    return zone != nullptr && zone->GetClickState() != 0;
}

// --- Icons ----------------------------------------------------------------------------------

void CKQTopicDrawing::DeleteAllAZIcons()
{
    if (!TopicProps().m_vIcons.empty())
        Change([](CKQTopicDrawingFields& data) { data.m_vIcons.clear(); });
}

void CKQTopicDrawing::AddAZIcon(int iconID)
{
    Change([iconID](CKQTopicDrawingFields& data) { data.m_vIcons.push_back(iconID); });
}

TQKPoint<double> CKQTopicDrawing::GetIconOrigin(int iconID) const
{
    std::vector<QKLong> const& icons = TopicProps().m_vIcons;
    auto const found = std::find(icons.begin(), icons.end(), iconID);
    double const position = found != icons.end() ? static_cast<double>(found - icons.begin()) : iconID;
    TQKPoint<double> const row = TopicProps().m_ptIcons;
    double const width = static_cast<double>(TopicProps().m_nIconWidth);
    return TQKPoint<double>(row.x + position * width + kIconGap * position, row.y);
}

void CKQTopicDrawing::iUpdateIcons()
{
    std::vector<QKLong> const icons = TopicProps().m_vIcons;
    for (QKLong const icon : icons) {
        // A negative ID names no picture, and as a zone index it would
        // address a button; a read record may hold IDs beyond any index.
        if (icon < 0 || icon > std::numeric_limits<int>::max() - kFirstIconZone)
            continue;
        CQKDActiveZone* zone = ActivateActiveZone(static_cast<int>(icon) + kFirstIconZone, true, false);
        if (zone == nullptr)
            continue;
        QKLong const zoneID = zone->GetID();
        if (TopicProps().m_mapIconZones.count(zoneID) == 0)
            Change([zoneID, icon](CKQTopicDrawingFields& data) { data.m_mapIconZones.emplace(zoneID, icon); });
        SetUpClicableZone(zone);
    }
    if (!MapsIconsOffTheList(icons))
        return;
    std::vector<CQKDActiveZone*> unlisted;
    for (auto it = azBegin(); it != azEnd(); ++it) {
        CQKDActiveZone* zone = it->Get();
        if (zone == nullptr || !zone->IsActive())
            continue;
        int const icon = IconOfZone(zone);
        if (icon != -1 && std::find(icons.begin(), icons.end(), icon) == icons.end())
            unlisted.push_back(zone);
    }
    for (CQKDActiveZone* zone : unlisted)
        DeactivateZone(zone);
}

// A zone shows an icon only through the map, so only a zone the map names
// for an icon off the list can have to be put away. A topic that never lost
// an icon, as nearly every topic of a map just read, has none: its zones,
// several and each a cache miss on a large map, are then not looked at.
bool CKQTopicDrawing::MapsIconsOffTheList(std::vector<QKLong> const& icons) const
{
    for (auto const& [zoneID, mapped] : TopicProps().m_mapIconZones) {
        int const icon = static_cast<int>(mapped);
        if (icon != -1 && std::find(icons.begin(), icons.end(), icon) == icons.end())
            return true;
    }
    return false;
}

// --- Placing --------------------------------------------------------------------------------

void CKQTopicDrawing::SetUpClicableZone(CQKDActiveZone* zone)
{
    if (zone == nullptr)
        return;
    TQKSize<double> const size = GetSize();
    double const w = size.Width();
    double const h = size.Height();
    TQKSize<double> const button(kButtonSide, kButtonSide);
    auto place = [zone](TQKPoint<double> const& origin, TQKSize<double> const& side) {
        zone->SetOrigin(origin);
        zone->SetSize(side);
    };
    if (IsAZNowTextNote(zone)) {
        place(TQKPoint<double>(w - kButtonSide - kNoteInset, kButtonTop), button);
    } else if (IsAZNowTaskInfo(zone)) {
        place(TQKPoint<double>(w - kButtonSide - kTaskInfoInset, kButtonTop), button);
    } else if (IsAZNowHyperlink(zone)) {
        place(TQKPoint<double>(w - kButtonSide - kHyperlinkInset, kButtonTop), button);
    } else if (IsAZNowShowHide(zone)) {
        CKQTopicDrawing* parent = GetParentTopic();
        if (parent != nullptr && GetStyle(false) != nullptr) {
            // Outside the topic, on the side away from its parent.
            double const parentCentre = parent->GetGlobalOrigin().x + parent->GetSize().Width() / 2.0;
            double const x = parentCentre <= GetCentre().x ? w : -kButtonSide;
            double const y = StyleInteger(kKQAttrTopicShape, eShapeLine) == eShapeLine ? h - 8.0 : h / 2.0 - 8.0;
            place(TQKPoint<double>(x, y), button);
        } else {
            place(TQKPoint<double>(w, h / 2.0 - 8.0), button);
        }
    } else if (IsZoneAt(zone, kTextZone)) {
        TQKRect<double> const& inner = TopicProps().m_rcInner;
        TQKPoint<double> const text = TopicProps().m_ptText;
        place(TQKPoint<double>(text.x + inner.left, text.y + inner.top), TopicProps().m_szText);
    } else if (int const icon = IconOfZone(zone); icon != -1) {
        TQKRect<double> const& inner = TopicProps().m_rcInner;
        TQKPoint<double> const origin = GetIconOrigin(icon);
        place(TQKPoint<double>(origin.x + inner.left, origin.y + inner.top),
              TQKSize<double>(static_cast<double>(TopicProps().m_nIconWidth),
                              static_cast<double>(TopicProps().m_nIconHeight)));
    } else {
        DeactivateZone(zone);
    }
}

bool CKQTopicDrawing::azQueryCanOffset(CQKDActiveZone* zone)
{
    if (zone == nullptr || zone == static_cast<CQKDActiveZone*>(this))
        return false;
    return !IsFixedZone(zone) && IconOfZone(zone) == -1;
}

CQKCustomInplaceEdit* CKQTopicDrawing::GetInplaceEditForActiveZone(CQKDActiveZone* zone)
{
    CQKDDrawManager* manager = GetDrawManager();
    if (manager == nullptr || !IsZoneAt(zone, kTextZone))
        return nullptr;
    return manager->GetInplaceEdit(CKQVozuDevDrawManager::kTopicTextEditorID);
}

// --- Painting -------------------------------------------------------------------------------

void CKQTopicDrawing::DrawClicableZones(IGYGraphics* graphics)
{
    // Undo may have put a zone away without a word to the topic.
    DropStaleZoneToolTips();
    std::vector<CQKDActiveZone*> zones;
    for (auto it = azBegin(); it != azEnd(); ++it) {
        CQKDActiveZone* zone = it->Get();
        if (zone != nullptr && zone->IsActive() && zone->IsKindOf(&class_CQKDClicableActiveZone) &&
            !zone->IsKindOf(&class_CQKDDrawing))
            zones.push_back(zone);
    }
    for (CQKDActiveZone* zone : zones)
        DrawClicableZone(graphics, zone);
}

void CKQTopicDrawing::DrawClicableZone(IGYGraphics* graphics, CQKDActiveZone* zone)
{
    CKQVozuDevDrawManager* manager = GetVozuDevDrawManager();
    if (graphics == nullptr || zone == nullptr || manager == nullptr)
        return;
    TQKPoint<double> const origin = zone->GetOrigin();
    TQKSize<double> const size = zone->GetSize();
    bool const toBitmap = manager->IsRenderingToBitmap();
    bool const onScreen = !manager->IsPrinting() && !toBitmap && !graphics->IsPrinting();
    auto stretch = [&](GYBMContext* picture) {
        if (picture != nullptr)
            graphics->StretchImage(origin.x, origin.y, size.Width(), size.Height(), picture, nullptr, 1.0f);
    };
    if (IsZoneAt(zone, kTextZone)) {
        CQKDActiveZone* edited = manager->GetActiveInplaceEdit() != nullptr ? manager->GetActiveTextZone() : nullptr;
        bool const editedHere = edited != nullptr && edited->GetDrawing() == this;
        IQKRichTextService* text = manager->GetRichTextService();
        if (text != nullptr && (!editedHere || toBitmap)) {
            TQKRect<double> const rect(origin.x, origin.y, origin.x + size.Width(), origin.y + size.Height());
            text->DrawText(graphics, rect, TopicProps().m_sText, nullptr);
        }
    } else if (int const icon = IconOfZone(zone); icon != -1) {
        // Icons belong to the picture: printed and exported too.
        if (zone->IsActive())
            stretch(manager->GetIconByID(icon));
    } else if (onScreen && zone->IsActive()) {
        if (IsAZNowTextNote(zone))
            stretch(manager->GetSpecialImage(eKQSpecialNote));
        else if (IsAZNowTaskInfo(zone))
            stretch(manager->GetSpecialImage(eKQSpecialTaskInfo));
        else if (IsAZNowHyperlink(zone))
            stretch(manager->GetSpecialImage(eKQSpecialHyperlink));
        else if (IsAZNowShowHide(zone))
            stretch(manager->GetSpecialImage(iGetShowHideState() ? eKQSpecialMinus : eKQSpecialPlus));
    }
    if (onScreen)
        KeepZoneToolTip(zone);
}

// --- Tool tips ------------------------------------------------------------------------------

// A preview copy is gone when the drag ends: it never registers a tip.
void CKQTopicDrawing::KeepZoneToolTip(CQKDActiveZone* zone)
{
    CQKDDrawManager* manager = GetDrawManager();
    std::wstring const tip = zone->GetToolTip();
    if (manager == nullptr || tip.empty() || !zone->IsActive() || IsInWYSIWYGMode() || IsDelete() ||
        !IsVisible()) {
        DropZoneToolTip(zone);
        return;
    }
    // The zone as the view shows it: zoomed first, then less the scroll,
    // which counts view pixels.
    TQKPoint<double> const at = zone->GetGlobalOrigin();
    TQKSize<double> const size = zone->GetSize();
    TQKRect<double> rect(at.x, at.y, at.x + size.Width(), at.y + size.Height());
    manager->ContentRect2ViewRect(rect);
    TQKRect<double> const frame = manager->GetFrame();
    rect.OffsetRect(frame.left, frame.top);
    if (zone->GetToolTipID() == -1) {
        zone->SetToolTipID(manager->AddToolTip(rect, tip.c_str()));
        if (zone->GetToolTipID() != -1)
            m_zoneTips[zone->GetID()] = zone->GetToolTipID();
    } else {
        manager->UpdateToolTip(static_cast<int>(zone->GetToolTipID()), rect, tip.c_str());
    }
}

void CKQTopicDrawing::DropZoneToolTip(CQKDActiveZone* zone)
{
    if (zone == nullptr || zone->GetToolTipID() == -1)
        return;
    if (CQKDDrawManager* manager = GetDrawManager())
        manager->RemoveToolTip(static_cast<int>(zone->GetToolTipID()));
    zone->SetToolTipID(-1);
    m_zoneTips.erase(zone->GetID());
}

void CKQTopicDrawing::DropZoneToolTips(bool all)
{
    auto* objects = GetObjectManager();
    CQKDDrawManager* manager = GetDrawManager();
    std::map<QKLong, QKLong> const held = m_zoneTips;
    for (auto const& [zoneID, tip] : held) {
        auto* zone = objects != nullptr ? dynamic_cast<CQKDActiveZone*>(objects->GetObjectByID(static_cast<int>(zoneID)))
                                        : nullptr;
        if (!all && zone != nullptr && !zone->IsDelete() && zone->IsActive() && zone->GetToolTipID() == tip)
            continue;
        if (manager != nullptr)
            manager->RemoveToolTip(static_cast<int>(tip));
        if (zone != nullptr && zone->GetToolTipID() == tip)
            zone->SetToolTipID(-1);
        m_zoneTips.erase(zoneID);
    }
}

void CKQTopicDrawing::DropStaleZoneToolTips()
{
    DropZoneToolTips(IsDelete() || !IsVisible());
}

void CKQTopicDrawing::Hide()
{
    CQKDDrawing::Hide();
    DropStaleZoneToolTips();
}

// --- Clicks ---------------------------------------------------------------------------------

void CKQTopicDrawing::OnZoneClick(CQKDActiveZone* zone)
{
    CQKDDrawManager* manager = GetDrawManager();
    if (zone == nullptr || manager == nullptr)
        return;
    CQKDDrawKernelEvent* event = nullptr;
    if (IsAZNowHyperlink(zone)) {
        event = new CQKDTopicHyperlinkButtonClick(this);
    } else if (IsAZNowTextNote(zone)) {
        event = new CQKDTopicTaskNoteButtonClick(this);
    } else if (IsAZNowTaskInfo(zone)) {
        event = new CQKDTopicTaskInfoButtonClick(this);
    } else if (IsAZNowShowHide(zone)) {
        // The click turned the state over: the cursor follows it.
        iSetShowHideState(iGetShowHideState());
        event = new CQKDTopicShowHideButtonClick(this);
    } else if (int const icon = IconOfZone(zone); icon != -1) {
        std::vector<QKLong> const& icons = TopicProps().m_vIcons;
        auto const found = std::find(icons.begin(), icons.end(), icon);
        // An icon no longer listed raises nothing.
        if (found != icons.end())
            event = new CQKDTopicIconClickEvent(this, static_cast<int>(found - icons.begin()));
    }
    if (event != nullptr)
        manager->AddEvent(event);
    Invalidate();
}
