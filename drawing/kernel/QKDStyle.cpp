/*
 * Holds a named set of drawing attributes that falls back on a master style, and builds pens,
 * brushes and fonts from the result. A lookup tries the style's own attributes and then climbs the
 * master chain; the effective values end at the built-in defaults. Each style listens to its
 * master and relays what it hears, so a change reaches the styles below. Data is read through
 * Props() and changed through Write(), which may give null. After a change of master, RelinkMaster
 * must run so that the listening follows the data.
 */
#include "QKDStyle.h"

#include <algorithm>
#include <set>

#include "CGYFont.h"
#include "CQKObjectManagerT.h"
#include "GYDrawFunc.h"
#include "QKDStyleAttribColor.h"
#include "QKDStyleAttribVariant.h"
#include "QKDStyleDefaults.h"
#include "QKDStyleManager.h"
#include "QKDStyleNotification.h"

QK_IMPLEMENT_RTTI(CQKDStyle, CQKDObject, CQKBroadcaster)

namespace {

// A pen or brush colour: drawn with the alpha the caller asks for.
GY_COLOR DrawingColour(GY_COLOR const& colour, bool translucent)
{
    // The colour's own alpha is replaced: one stored with alpha 40 still comes out as 255, or as
    // 128 when translucent.
    GY_ARGB argb = colour.GetKind() == GY_COLOR::kCMYK ? colour.GetConvertedARGB() : colour.GetARGB();
    argb.alpha = translucent ? 128 : 255;
    GY_COLOR result;
    result.SetColorARGB(argb);
    return result;
}

}  // namespace

// Bounds every walk up the master chain. A chain without a loop cannot hold more styles than the
// manager has objects, so the limit cuts off just a looping one. Without a manager the limit is 1,
// and a walk sees the starting style alone.
std::size_t CQKDStyle::ChainLimit() const
{
    auto* objects = GetObjectManager();
    return (objects != nullptr ? objects->GetObjectCount() : 0) + 1;
}

void CQKDStyle::Broadcast()
{
    CQKDStyleNotification notification(this);
    NotifyAll(&notification);
}

CQKDStyle* CQKDStyle::GetMasterStyleIn() const
{
    CQKDStyle* master = Props().m_master.Get();
    if (master == nullptr || !master->IsDelete())
        return master;
    // A removed master leaves its styles inheriting from the default style
    // until undo brings it back.
    CQKDStyle* fallback = CQKDStyleManager::DefaultStyleOf(this);
    return fallback != nullptr && fallback != this && !fallback->IsDelete() ? fallback : nullptr;
}

void CQKDStyle::Serialize(CQKArch* archive)
{
    CQKDObject::Serialize(archive);
    auto* objects = GetObjectManager();
    if (objects == nullptr)
        return;
    if (archive->IsStoring()) {
        // Name, master, attributes: the reading branch below must keep this order.
        CQKDStyleProp const& style = Props();
        *archive << style.m_name;
        objects->_WriteObjectPtr(archive, style.m_master);
        objects->_WriteTypeObjMapT(archive, style.m_attribs);
        return;
    }
    auto* data = Write<CQKDStyleProp>();
    if (data == nullptr)
        return;
    *archive >> data->m_name;
    objects->_ReadObjectPtr(archive, data->m_master, true);
    objects->_ReadTypeObjMapT(archive, data->m_attribs);
}

void CQKDStyle::DoDelete()
{
    CQKDObject::DoDelete();
    // The entries stay in the map; GetAttribIn passes over deleted attributes.
    for (auto const& [id, attrib] : Props().m_attribs) {
        if (attrib.Get() != nullptr && !attrib->IsDelete())
            attrib->Delete();
    }
}

void CQKDStyle::OnUndoRedo(EQKUndoObjectEventType type)
{
    CQKDObject::OnUndoRedo(type);
    // Undo may have changed m_master directly, without SetMasterStyle, so the listening is brought
    // in line with it here.
    RelinkMaster();
    // The styles below hear this one again, or the default style instead.
    if (type == kQKUndoObjectDeleted)
        CQKDStyleManager::RelinkStylesBelow(this);
    else if (type == kQKUndoObjectRestored)
        CQKDStyleManager::RelinkStylesBelowAfterUndo(this);
}

// Relaying the notification unchanged is what carries a change down several levels: a style's
// listeners include the styles that have it as master.
QKLong CQKDStyle::OnNotify(CQKBroadcaster const* /*source*/, CQKNotification* n)
{
    NotifyAll(n);
    return 1;
}

void CQKDStyle::RelinkMaster()
{
    CQKDStyle* master = GetMasterStyleIn();
    // Collected first, so that removing a listener does not disturb the list being walked.
    // Broadcasters that are not styles are left alone.
    std::vector<CQKBroadcaster*> stale;
    for (CQKBroadcaster* broadcaster : GetBroadcasters()) {
        auto* style = dynamic_cast<CQKDStyle*>(broadcaster);
        if (style != nullptr && style != master)
            stale.push_back(broadcaster);
    }
    for (CQKBroadcaster* broadcaster : stale)
        broadcaster->RemoveListener(this);
    // The check keeps a repeated call from adding this style as a listener twice.
    if (master != nullptr && !master->HasListener(this))
        master->AddListener(this);
}

// Changes the stored master alone; callers follow it with RelinkMaster.
void CQKDStyle::SetMasterProp(CQKDStyle* master)
{
    if (auto* data = Write<CQKDStyleProp>())
        data->m_master = CQKDStyleRef(master);
}

// Tells whether climbing from `start` arrives at this style, `start` itself included. It follows
// the stored masters, deleted ones too, rather than GetMasterStyleIn, so a loop that undo could
// bring back is found as well.
bool CQKDStyle::IsReachedFrom(CQKDStyle const* start) const
{
    std::size_t steps = ChainLimit();
    for (CQKDStyle const* style = start; style != nullptr && steps > 0; --steps) {
        if (style == this)
            return true;
        style = style->Props().m_master.Get();
    }
    return false;
}

void CQKDStyle::EraseAttribEntry(EQKDStyleAttribID id)
{
    // Tested first, so that a missing entry does not open the data for writing.
    if (Props().m_attribs.count(id) == 0)
        return;
    if (auto* data = Write<CQKDStyleProp>())
        data->m_attribs.erase(id);
}

// Lists this style, its attributes and its masters for a copy. The climb stops before the default
// style, which a master never adds here, and before a master already listed, whose own chain is
// not walked again.
void CQKDStyle::PreCopyAddStyle(CQKPreCopyObjectList<ClassID const*>& list)
{
    auto listed = [&list](CQKDObject const* object) { return list.Holds(object); };
    std::size_t steps = ChainLimit();
    for (CQKDStyle* style = this; style != nullptr && steps > 0; --steps) {
        // If the list refuses a style, its attributes and masters are left out too.
        if (!listed(style) && !list.AddObject(style))
            return;
        for (auto const& [id, attrib] : style->Props().m_attribs) {
            if (attrib.Get() != nullptr && !listed(attrib.Get()))
                list.AddObject(attrib.Get());
        }
        CQKDStyle* master = style->GetMasterStyleIn();
        if (master == nullptr || master->IsKindOf(&class_CQKDDefaultStyle) || listed(master))
            return;
        style = master;
    }
}

// Points the attributes in this style's map back at it.
void CQKDStyle::AfterPaste()
{
    for (auto const& [id, attrib] : Props().m_attribs) {
        if (attrib.Get() != nullptr)
            attrib->SetStyle(this);
    }
}

CQKDStyle& CQKDStyle::operator=(CQKDStyle const& other)
{
    // Assign takes a non-const interface, hence the cast; it just reads from the source. Assigning
    // a style to itself does nothing.
    Assign(const_cast<CQKDStyle*>(&other));
    return *this;
}

void CQKDStyle::SetName(std::wstring const& name)
{
    if (name == Props().m_name)
        return;
    CQKDUpdateScope const update(this);
    if (auto* data = Write<CQKDStyleProp>())
        data->m_name = name;
}

void CQKDStyle::SetMasterStyle(IQKStyle* master)
{
    // Null is a valid argument and removes the master, while an object of another style class is
    // ignored.
    auto* style = dynamic_cast<CQKDStyle*>(master);
    if (master != nullptr && style == nullptr)
        return;
    if (style == Props().m_master.Get() || IsDelete())
        return;
    // A master whose chain comes back here would make every lookup and
    // every relayed notification run round for ever.
    if (style != nullptr && IsReachedFrom(style))
        return;
    CQKDUpdateScope const update(this);
    // The listening is moved before the broadcast, so listeners that look values up find the new
    // master in place.
    SetMasterProp(style);
    RelinkMaster();
    Broadcast();
}

IQKStyleAttrib* CQKDStyle::AddAttrib(EQKDStyleAttribID id, ClassID const* record)
{
    return AddAttribIn(id, record);
}

CQKDStyleAttrib* CQKDStyle::AddAttribIn(EQKDStyleAttribID id, ClassID const* record)
{
    // An attribute the style already owns is returned as it is, even when `record` names another
    // class.
    if (CQKDStyleAttrib* own = GetAttribIn(id, true, false))
        return own;
    auto* objects = GetObjectManager();
    if (objects == nullptr || IsDelete() || record == nullptr || !record->IsDerivedFrom(&class_CQKDStyleAttrib))
        return nullptr;
    CQKDUpdateScope const update(this);
    auto* attrib = dynamic_cast<CQKDStyleAttrib*>(objects->CreateObjectByClassID(record));
    if (attrib == nullptr)
        return nullptr;
    // This also replaces an entry whose attribute is empty or deleted, since the lookup above does
    // not count those as owned.
    if (auto* data = Write<CQKDStyleProp>())
        data->m_attribs[id] = CQKDStyleAttribRef(attrib);
    attrib->SetAttribID(id);
    attrib->SetStyle(this);
    Broadcast();
    return attrib;
}

void CQKDStyle::DelAttrib(EQKDStyleAttribID id)
{
    CQKDStyleAttrib* own = GetAttribIn(id, true, false);
    if (own == nullptr)
        return;
    CQKDUpdateScope const update(this);
    // Deleted while the map still refers to it; the entry is dropped afterwards.
    own->Delete();
    EraseAttribEntry(id);
    Broadcast();
}

void CQKDStyle::ClearAttrib()
{
    if (Props().m_attribs.empty())
        return;
    CQKDUpdateScope const update(this);
    // Walks a copy, so that the map may change while attributes are being deleted.
    auto const attribs = Props().m_attribs;
    for (auto const& [id, attrib] : attribs) {
        if (attrib.Get() != nullptr && !attrib->IsDelete())
            attrib->Delete();
    }
    if (auto* data = Write<CQKDStyleProp>())
        data->m_attribs.clear();
    Broadcast();
}

IQKStyleAttrib* CQKDStyle::GetAttrib(EQKDStyleAttribID id, bool ownOnly, bool create)
{
    return GetAttribIn(id, ownOnly, create);
}

// Finds the nearest live attribute for an id: this style's own, then, unless ownOnly, those of its
// masters in order. With `create`, an own attribute is added when the search fails, of the class
// that the masters supply; if they supply none, the result is null. Creation does not copy the
// inherited value, just the class.
CQKDStyleAttrib* CQKDStyle::GetAttribIn(EQKDStyleAttribID id, bool ownOnly, bool create)
{
    std::size_t steps = ChainLimit();
    for (CQKDStyle* style = this; style != nullptr && steps > 0; --steps) {
        auto const& attribs = style->Props().m_attribs;
        auto const found = attribs.find(id);
        if (found != attribs.end() && found->second.Get() != nullptr && !found->second->IsDelete())
            return found->second.Get();
        if (ownOnly)
            break;
        style = style->GetMasterStyleIn();
    }
    if (!create)
        return nullptr;
    CQKDStyle* master = GetMasterStyleIn();
    CQKDStyleAttrib* inherited = master != nullptr ? master->GetAttribIn(id, false, false) : nullptr;
    if (inherited == nullptr)
        return nullptr;
    return AddAttribIn(id, inherited->GetClassID());
}

void CQKDStyle::GetAttribIDArray(std::vector<EQKDStyleAttribID>& ids) const
{
    // Appends to what `ids` already holds and lists own entries alone, including those whose
    // attribute is empty or deleted.
    for (auto const& [id, attrib] : Props().m_attribs)
        ids.push_back(id);
}

// Makes this style a copy of the source: name, master, then attributes. Own attributes are cleared
// before the copying, because AddAttribIn would otherwise return an existing one, perhaps of
// another class.
void CQKDStyle::Assign(IQKStyle* other)
{
    auto* source = dynamic_cast<CQKDStyle*>(other);
    if (source == nullptr || source == this || IsDelete())
        return;
    CQKDUpdateScope const update(this);
    SetName(source->GetName());
    // The source's master, unless this style is on its chain; such a copy
    // would be a loop and falls back to the default style.
    CQKDStyle* master = source->GetMasterStyleIn();
    if (master != nullptr && IsReachedFrom(master))
        master = CQKDStyleManager::DefaultStyleOf(this);
    // The default style itself can get here, and it must not become its own master.
    if (master == this)
        master = nullptr;
    if (master != GetMasterStyleIn()) {
        SetMasterProp(master);
        RelinkMaster();
    }
    ClearAttrib();
    auto const attribs = source->Props().m_attribs;
    for (auto const& [id, attrib] : attribs) {
        if (attrib.Get() == nullptr || attrib->IsDelete())
            continue;
        CQKDStyleAttrib* copy = AddAttribIn(id, attrib->GetClassID());
        if (copy == nullptr)
            continue;
        *copy = *attrib.Get();
        // Set again after the assignment, so the copy belongs to this style whatever the
        // assignment carried over.
        copy->SetStyle(this);
    }
    // The copies took their values after they were announced.
    Broadcast();
}

// Copies attributes from the source and, unless ownOnly, from its masters up to the default style,
// which is left out. Attributes this style owns are kept unless `overwrite` is set. Name and
// master stay as they are.
void CQKDStyle::MergeWith(IQKStyle* other, bool ownOnly, bool overwrite)
{
    auto* source = dynamic_cast<CQKDStyle*>(other);
    if (IsDelete())
        return;
    CQKDUpdateScope const update(this);
    std::set<EQKDStyleAttribID> seen;
    bool copied = false;
    std::size_t steps = ChainLimit();
    for (CQKDStyle* style = source; style != nullptr && steps > 0; --steps) {
        if (style->IsKindOf(&class_CQKDDefaultStyle))
            break;
        auto const attribs = style->Props().m_attribs;
        for (auto const& [id, attrib] : attribs) {
            // The style nearest the source wins: if both the source and its master hold an id, the
            // master's entry is skipped.
            if (!seen.insert(id).second || attrib.Get() == nullptr || attrib->IsDelete())
                continue;
            if (!overwrite && GetAttribIn(id, true, false) != nullptr)
                continue;
            CQKDStyleAttrib* target = GetAttribIn(id, true, true);
            // The second test covers a style merged with itself, where source and target are the
            // same attribute.
            if (target != nullptr && target != attrib.Get()) {
                *target = *attrib.Get();
                copied = true;
            }
        }
        if (ownOnly)
            break;
        style = style->GetMasterStyleIn();
    }
    for (auto const& [id, attrib] : Props().m_attribs) {
        // Brings back under this style any attribute that names another owner after the copying.
        if (attrib.Get() != nullptr && attrib->GetOwner() != this)
            attrib->SetOwner(this);
    }
    // One broadcast after all values are in place; a merge that copied nothing sends none from
    // here.
    if (copied)
        Broadcast();
}

GY_COLOR CQKDStyle::EffectiveColour(int id)
{
    // The cast gives null both for a missing attribute and for one of another kind, so either case
    // takes the default. `create` is false, so asking for a value does not add an attribute.
    if (auto* colour = dynamic_cast<CQKDStyleAttribColor*>(GetAttribIn(static_cast<EQKDStyleAttribID>(id), false, false)))
        return colour->Value();
    return QKDStyleDefaults::Colour(id);
}

CQKVariant CQKDStyle::EffectiveVariant(int id)
{
    if (auto* variant = dynamic_cast<CQKDStyleAttribVariant*>(GetAttribIn(static_cast<EQKDStyleAttribID>(id), false, false)))
        return variant->Value();
    return QKDStyleDefaults::Variant(id);
}

// Each part is looked up separately, so a pen may take its colour from this style, its pattern
// from a master and its width from the defaults.
CGYPen CQKDStyle::MakePenByStyle(int colourID, int patternID, int widthID, bool translucent)
{
    GY_COLOR const colour = DrawingColour(EffectiveColour(colourID), translucent);
    return CreatePatternGYPen(EffectiveVariant(patternID).AsInteger(), colour, EffectiveVariant(widthID).AsDouble());
}

// Both colours get the same alpha. `area` is passed on as given, null included.
CGYBrush CQKDStyle::MakeBrushByStyle(int foreID, int backID, int patternID, bool translucent, TQKRect<double>* area)
{
    GY_COLOR const fore = DrawingColour(EffectiveColour(foreID), translucent);
    GY_COLOR const back = DrawingColour(EffectiveColour(backID), translucent);
    return CreatePatternGYBrush(EffectiveVariant(patternID).AsInteger(), fore, back, area);
}

SQKDFontAttributes CQKDStyle::GetFontAttributes(int faceID, int sizeID, int flagsID, int fourthID)
{
    SQKDFontAttributes font;
    font.face = EffectiveVariant(faceID).AsText();
    font.size = EffectiveVariant(sizeID).AsDouble();
    font.flags = EffectiveVariant(flagsID).AsInteger();
    font.fourth = EffectiveVariant(fourthID).AsInteger();
    return font;
}

// Goes through GetFontAttributes, so the font drawn and the attributes reported come from the same
// lookups.
CGYFont CQKDStyle::MakeFontByStyle(int faceID, int sizeID, int flagsID, int fourthID)
{
    SQKDFontAttributes const font = GetFontAttributes(faceID, sizeID, flagsID, fourthID);
    return CGYFont(font.face.c_str(), font.size, font.flags, font.fourth);
}
