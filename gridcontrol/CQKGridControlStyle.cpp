/*
 * Holds a named set of attributes with an optional master style and turns them into colours, pens,
 * brushes and fonts. A lookup tries the style's own attributes, then its masters from the nearest
 * up, then the grid's default style, and last the built-in table. Setters open a QKGridUpdate
 * before they ask Write for the record, which may be null. A style listens to its master, so code
 * that changes the master must move the listening too, and must keep the chain free of loops.
 */
#include "CQKGridControlStyle.h"

#include <set>
#include <vector>

#include "CGYBrush.h"
#include "CGYPen.h"
#include "CQKArch.h"
#include "CQKGridControlContext.h"
#include "CQKGridControlDefaultStyle.h"
#include "CQKGridControlStyleAttribColor.h"
#include "CQKGridControlStyleAttribVariant.h"
#include "CQKGridControlStyleManager.h"
#include "CQKGridControlStyleNotification.h"
#include "CQKObjectManagerT.h"
#include "GYDrawFunc.h"
#include "QKGridChainLength.h"
#include "QKGridDefaultAttributes.h"
#include "CGYFont.h"

QK_IMPLEMENT_RTTI(CQKGridControlStyle, CQKGridControlObject)

namespace {

// Walks a master chain from `first`, at most once per style, so a chain
// that a damaged store made loop still ends.
template <class Visit>
void ForEachInChain(CQKGridControlStyle* first, Visit&& visit)
{
    // The length is taken once before the walk, so a visitor must not change masters on the way. A
    // loop from A to B and back is visited as A, B. A visitor returning false ends the walk early.
    CQKGridControlStyle* style = first;
    for (std::size_t left = QKGridChainLength(first, [](CQKGridControlStyle* at) { return at->GetMaster(); }); left > 0;
         --left, style = style->GetMaster()) {
        if (!visit(style))
            return;
    }
}

}  // namespace

CQKGridControlStyle::CQKGridControlStyle(CQKContextT<ClassID const*>* context) : CQKGridControlObject(context)
{
    // Without a grid context the style joins no registry. The pointer is kept so that the
    // destructor leaves the same registry without asking the context again.
    if (CQKGridControlContext* grid = GetGContext()) {
        m_registry = &grid->GetStyles();
        m_registry->Add(this);
    }
}

CQKGridControlStyle::~CQKGridControlStyle()
{
    if (m_registry != nullptr)
        m_registry->Remove(this);
}

// --- Persistence -------------------------------------------------------------

void CQKGridControlStyle::Serialize(CQKArch* archive)
{
    auto* objects = GetObjectManager();
    if (archive->IsStoring()) {
        CQKGridControlObject::Serialize(archive);
        auto const& record = Read<CQKGridControlStyleProp>();
        *archive << record.name;
        // Loading reads in this same order: base data, name, master, attributes. A change on one
        // side needs the same change on the other.
        WriteRef(archive, record.master);
        if (objects != nullptr)
            objects->_WriteTypeObjMapT(archive, record.attributes);
        else
            *archive << static_cast<QKLong>(0);
        return;
    }
    // The old attributes are deleted while the map still lists them, before loading puts other
    // contents in it.
    if (ClearsBeforeReading())
        ClearAttrib();
    CQKGridControlObject::Serialize(archive);
    auto* record = Write<CQKGridControlStyleProp>();
    if (record == nullptr || objects == nullptr)
        return;
    *archive >> record->name;
    ReadRef(archive, record->master);
    objects->_ReadTypeObjMapT(archive, record->attributes);
}

void CQKGridControlStyle::RepairAfterLoading(CQKGridControlStyle* defaultStyle)
{
    auto* record = Write<CQKGridControlStyleProp>();
    if (record == nullptr)
        return;
    // Entries whose object did not resolve are dropped.
    std::erase_if(record->attributes, [](auto const& entry) { return entry.second.Get() == nullptr; });
    CQKGridControlStyle* master = record->master.Get();
    if (master == nullptr) {
        record->master.Reset();
        return;
    }
    // A master whose chain leads back here would close a loop, so the default style replaces it.
    // The default style is in its own chain, so with a master it always enters this branch and
    // ends up with none.
    if (master->HasInChain(this) || (defaultStyle != nullptr && defaultStyle->HasInChain(this)))
        record->master = TQKGridRef<CQKGridControlStyle>(this == defaultStyle ? nullptr : defaultStyle);
    // Listening starts only now that the master is final; Listen ignores null.
    Listen(record->master.Get(), true);
}

// --- Notifications and deletion ------------------------------------------------

QKLong CQKGridControlStyle::OnNotify(CQKBroadcaster const* source, CQKNotification* n)
{
    // A change up the master chain is this style's change too.
    return CQKResponder::OnNotify(source, n);
}

void CQKGridControlStyle::NotifyChanged()
{
    CQKGridControlStyleNotification n(this);
    NotifyAll(&n);
}

void CQKGridControlStyle::DoDelete()
{
    CQKGridControlObject::DoDelete();
    // The map keeps its entries, so undo brings the style back whole.
    for (auto const& [id, attribute] : GetAttributes()) {
        // An attribute already deleted is not deleted a second time.
        if (attribute.Get() != nullptr && !attribute->IsDelete())
            attribute->Delete();
    }
}

void CQKGridControlStyle::OnUndoRedo(EQKUndoObjectEventType type)
{
    CQKGridControlObject::OnUndoRedo(type);
    // Undo and redo can restore a record without passing through SetMasterStyle, so the link to
    // the master is renewed here, except after a deletion.
    if (type != kQKUndoObjectDeleted)
        Listen(GetMaster(), true);
}

void CQKGridControlStyle::Listen(CQKGridControlStyle* master, bool on)
{
    // A style listening to itself would receive its own change notifications.
    if (master == nullptr || master == this)
        return;
    if (on)
        master->AddListener(this);
    else
        master->RemoveListener(this);
}

// --- Name and master -------------------------------------------------------------

void CQKGridControlStyle::SetName(std::wstring const& name)
{
    // An unchanged name opens no update.
    if (GetName() == name)
        return;
    QKGridUpdate update(this);
    if (auto* record = Write<CQKGridControlStyleProp>())
        record->name = name;
}

std::wstring CQKGridControlStyle::GetName() const
{
    return Read<CQKGridControlStyleProp>().name;
}

CQKGridControlStyle* CQKGridControlStyle::GetMaster() const
{
    return Read<CQKGridControlStyleProp>().master.Get();
}

IQKStyle* CQKGridControlStyle::GetMasterStyle() const
{
    return GetMaster();
}

bool CQKGridControlStyle::HasInChain(CQKGridControlStyle const* style) const
{
    // The walk starts at this style, so a style counts as part of its own chain. The const_cast
    // only satisfies the walker's signature; the visitor changes nothing.
    bool found = false;
    ForEachInChain(const_cast<CQKGridControlStyle*>(this), [&](CQKGridControlStyle* link) {
        found = link == style;
        return !found;
    });
    return found;
}

void CQKGridControlStyle::SetMasterStyle(IQKStyle* master)
{
    // A null master is valid and clears the link, whereas a style of another kind is refused and
    // the present master stays.
    auto* grid = dynamic_cast<CQKGridControlStyle*>(master);
    if (master != nullptr && grid == nullptr)
        return;
    CQKGridControlStyle* const old = GetMaster();
    // Refuses a master that already descends from this style. If A has master B, giving B the
    // master A fails, because A's chain is A, B. The same test stops a style from becoming its own
    // master.
    if (grid == old || (grid != nullptr && grid->HasInChain(this)))
        return;
    QKGridUpdate update(this);
    // Must run while the old master is still known, or this style would go on hearing changes from
    // a style it no longer follows.
    Listen(old, false);
    if (auto* record = Write<CQKGridControlStyleProp>())
        record->master = TQKGridRef<CQKGridControlStyle>(grid);
    Listen(grid, true);
    NotifyChanged();
}

// --- Attributes --------------------------------------------------------------------

IQKStyleAttrib* CQKGridControlStyle::AddAttrib(EQKDStyleAttribID id, ClassID const* record)
{
    return AddAttribIn(id, record);
}

CQKGridControlStyleAttrib* CQKGridControlStyle::AddAttribIn(EQKDStyleAttribID id, ClassID const* record)
{
    // An existing attribute is returned as it is, even if its class differs from the one asked
    // for. An entry with a null reference counts as missing and is replaced below.
    auto const& own = GetAttributes();
    if (auto found = own.find(id); found != own.end() && found->second.Get() != nullptr)
        return found->second.Get();
    auto* objects = GetObjectManager();
    // Only attribute classes: the object manager would make any class it knows.
    if (objects == nullptr || IsDelete() || record == nullptr || !record->IsDerivedFrom(&class_CQKGridControlStyleAttrib))
        return nullptr;
    QKGridUpdate update(this);
    auto* attribute = dynamic_cast<CQKGridControlStyleAttrib*>(objects->CreateObjectByClassID(record));
    if (attribute == nullptr)
        return nullptr;
    if (auto* data = Write<CQKGridControlStyleProp>())
        data->attributes[id] = TQKGridRef<CQKGridControlStyleAttrib>(attribute);
    // The attribute gets its ID and style before the notification, so listeners never meet it half
    // set up.
    attribute->SetAttribID(id);
    attribute->SetStyle(this);
    NotifyChanged();
    return attribute;
}

void CQKGridControlStyle::DelAttrib(EQKDStyleAttribID id)
{
    auto const& own = GetAttributes();
    auto const found = own.find(id);
    if (found == own.end())
        return;
    QKGridUpdate update(this);
    CQKGridControlStyleAttrib* attribute = found->second.Get();
    if (attribute != nullptr && !attribute->IsDelete())
        attribute->Delete();
    // Erases by key, because the iterator came from the map that was read and the code does not
    // rely on Write returning that same map.
    if (auto* data = Write<CQKGridControlStyleProp>())
        data->attributes.erase(id);
    NotifyChanged();
}

void CQKGridControlStyle::ClearAttrib()
{
    // An empty map ends here, without an update or a notification.
    if (GetAttributes().empty())
        return;
    QKGridUpdate update(this);
    for (auto const& [id, attribute] : GetAttributes()) {
        if (attribute.Get() != nullptr && !attribute->IsDelete())
            attribute->Delete();
    }
    // Unlike DoDelete, this also empties the map after deleting the attributes, so the style can
    // be filled anew.
    if (auto* data = Write<CQKGridControlStyleProp>())
        data->attributes.clear();
    NotifyChanged();
}

IQKStyleAttrib* CQKGridControlStyle::GetAttrib(EQKDStyleAttribID id, bool ownOnly, bool create)
{
    return GetAttribIn(id, ownOnly, create);
}

CQKGridControlStyleAttrib* CQKGridControlStyle::GetAttribIn(EQKDStyleAttribID id, bool ownOnly, bool create)
{
    // The style's own attribute wins whatever the flags say. If only a master has the id, ownOnly
    // false returns the master's object itself, so changing it would change the master. With
    // ownOnly true, create decides between a new own attribute of the same class and null.
    auto const& own = GetAttributes();
    if (auto found = own.find(id); found != own.end() && found->second.Get() != nullptr)
        return found->second.Get();
    CQKGridControlStyleAttrib* inherited = nullptr;
    ForEachInChain(GetMaster(), [&](CQKGridControlStyle* link) {
        // In a looped chain the walk can come back to this style, whose own map has already been
        // searched.
        if (link == this)
            return false;
        auto const& theirs = link->GetAttributes();
        // A null reference in one master does not hide a value further up, since the walk goes on
        // until an object is found.
        if (auto found = theirs.find(id); found != theirs.end())
            inherited = found->second.Get();
        return inherited == nullptr;
    });
    if (!ownOnly)
        return inherited;
    // The new own attribute has its class's initial value; callers set it next.
    if (create && inherited != nullptr)
        return AddAttribIn(id, inherited->GetClassID());
    return nullptr;
}

// --- Copies -----------------------------------------------------------------------

CQKGridControlStyle& CQKGridControlStyle::operator=(CQKGridControlStyle const& other)
{
    // Copying also takes over the other style's master. If the other's master is this style, the
    // copy would make this style its own master, so a source that descends from this style is left
    // alone.
    if (&other != this && !other.HasInChain(this))
        Copy(other);
    return *this;
}

void CQKGridControlStyle::Assign(IQKStyle* other)
{
    if (auto* grid = dynamic_cast<CQKGridControlStyle*>(other)) {
        *this = *grid;
        return;
    }
    // Another kind of style shows no list of its attributes: only its name
    // and a master of ours can be taken.
    if (other == nullptr)
        return;
    SetName(other->GetName());
    // A foreign master is refused there and leaves the present one in place, while a null one
    // clears it.
    SetMasterStyle(other->GetMasterStyle());
}

void CQKGridControlStyle::Copy(CQKGridControlStyle const& other)
{
    QKGridUpdate update(this);
    CQKGridControlStyle* const master = other.GetMaster();
    if (auto* record = Write<CQKGridControlStyleProp>()) {
        record->name = other.GetName();
        // The master is set directly, without the loop test of SetMasterStyle, so the caller has
        // to rule loops out first, as operator= does. The listening moves along with the
        // reference.
        if (record->master.Get() != master) {
            Listen(record->master.Get(), false);
            record->master = TQKGridRef<CQKGridControlStyle>(master);
            Listen(master, true);
        }
    }
    // Needed before the loop below: AddAttribIn would otherwise return an old attribute of the
    // same id, perhaps of another class.
    ClearAttrib();
    // A copy of the map: adding attributes to this style may not reach it,
    // but the source's record is read through its own accessors.
    auto const attributes = other.GetAttributes();
    for (auto const& [id, source] : attributes) {
        if (source.Get() == nullptr)
            continue;
        if (CQKGridControlStyleAttrib* target = AddAttribIn(id, source->GetClassID())) {
            target->CopyFrom(*source);
            // Set again after CopyFrom, so the attribute belongs to this style whatever was
            // copied.
            target->SetStyle(this);
        }
    }
}

void CQKGridControlStyle::MergeWith(IQKStyle* other, bool ownOnly, bool overwrite)
{
    // A null, a foreign style and this style itself are all ignored.
    auto* source = dynamic_cast<CQKGridControlStyle*>(other);
    if (source == nullptr || source == this)
        return;
    QKGridUpdate update(this);
    // Remembers the ids seen, so the link nearest the source wins. If the source holds id 7 and
    // its master holds 7 and 8, then 7 comes from the source and 8 from the master.
    std::set<EQKDStyleAttribID> met;
    ForEachInChain(source, [&](CQKGridControlStyle* link) {
        // The default style's attributes are everybody's already.
        if (link->IsKindOf(&class_CQKGridControlDefaultStyle))
            return false;
        auto const attributes = link->GetAttributes();
        for (auto const& [id, attribute] : attributes) {
            // The null test comes first, so an empty entry does not mark its id as met and a
            // master further up can still supply it.
            if (attribute.Get() == nullptr || !met.insert(id).second)
                continue;
            // Checked before GetAttribIn, which may create the own attribute and make the answer
            // true. Without overwrite, own entries keep their values and only ids missing here are
            // filled.
            bool const hasOwn = GetAttributes().count(id) != 0;
            if (hasOwn && !overwrite)
                continue;
            CQKGridControlStyleAttrib* target = GetAttribIn(id, true, true);
            // Neither held nor inherited here: it takes the source's class.
            if (target == nullptr)
                target = AddAttribIn(id, attribute->GetClassID());
            if (target != nullptr && target != attribute.Get())
                target->CopyFrom(*attribute);
        }
        // With ownOnly the walk ends after the source itself and its masters add nothing.
        return !ownOnly;
    });
    for (auto const& [id, attribute] : GetAttributes()) {
        if (attribute.Get() != nullptr)
            attribute->SetOwner(this);
    }
}

void CQKGridControlStyle::PreCopyAddStyle(CQKPreCopyObjectList<ClassID const*>& list)
{
    CQKGridControlStyle* const defaultStyle = GetDefaultStyleOfGrid();
    ForEachInChain(this, [&](CQKGridControlStyle* link) {
        // The default style is recognised by ID, not by address. The walk ends there, so neither
        // it nor its masters enter the list.
        if (defaultStyle != nullptr && link->GetID() == defaultStyle->GetID())
            return false;
        // When the list does not take a style, its attributes and the masters above it are left
        // out too.
        if (!list.AddObject(link))
            return false;
        for (auto const& [id, attribute] : link->GetAttributes()) {
            if (attribute.Get() != nullptr)
                list.AddObject(attribute.Get());
        }
        return true;
    });
}

// --- Pens, brushes and fonts --------------------------------------------------------

CQKGridControlStyle* CQKGridControlStyle::GetDefaultStyleOfGrid() const
{
    // Null without a style manager, so callers test the result before use.
    CQKGridControlStyleManager* manager = GetStyleManager();
    return manager != nullptr ? manager->GetDefaultStyle() : nullptr;
}

GY_COLOR CQKGridControlStyle::ResolveColor(int id)
{
    auto const key = static_cast<EQKDStyleAttribID>(id);
    // Despite the variable's name, the flags let this search the masters as well as the style's
    // own attributes.
    if (auto* own = GetAttribT<CQKGridControlStyleAttribColor>(key, false, false))
        return own->GetValue();
    CQKGridControlStyle* defaultStyle = GetDefaultStyleOfGrid();
    // When this is the default style, its chain has just been searched and the table is next.
    if (defaultStyle != nullptr && defaultStyle != this) {
        if (auto* fallback = defaultStyle->GetAttribT<CQKGridControlStyleAttribColor>(key, false, false))
            return fallback->GetValue();
    }
    SQKGridDefaultAttribute const* entry = QKGridDefaultAttribute(id);
    // A table entry that is not a colour is passed over, and a default-constructed colour is
    // returned.
    return entry != nullptr && entry->IsColor() ? entry->GetColor() : GY_COLOR();
}

CQKVariant CQKGridControlStyle::ResolveVariant(int id)
{
    auto const key = static_cast<EQKDStyleAttribID>(id);
    if (auto* own = GetAttribT<CQKGridControlStyleAttribVariant>(key, false, false))
        return own->GetValue();
    CQKGridControlStyle* defaultStyle = GetDefaultStyleOfGrid();
    if (defaultStyle != nullptr && defaultStyle != this) {
        if (auto* fallback = defaultStyle->GetAttribT<CQKGridControlStyleAttribVariant>(key, false, false))
            return fallback->GetValue();
    }
    SQKGridDefaultAttribute const* entry = QKGridDefaultAttribute(id);
    // Unlike ResolveColor, this takes an entry of any type; an unknown id gives an empty variant.
    return entry != nullptr ? entry->GetVariant() : CQKVariant();
}

namespace {

GY_COLOR WithAlpha(GY_COLOR const& colour, bool translucent)
{
    GY_ARGB argb = colour.GetConvertedARGB();
    // The colour's own alpha is replaced, not scaled: one with alpha 40 becomes 255 when opaque
    // and 128, about half, when translucent.
    argb.alpha = translucent ? 128 : 255;
    GY_COLOR result;
    result.SetColorARGB(argb);
    return result;
}

}  // namespace

CGYPen CQKGridControlStyle::MakePenByStyle(int colourID, int patternID, int widthID, bool translucent)
{
    // Each of the three ids is resolved separately, so colour, pattern and width can come from
    // different styles in the chain.
    GY_COLOR const colour = WithAlpha(ResolveColor(colourID), translucent);
    return CreatePatternGYPen(ResolveVariant(patternID).AsInteger(), colour, ResolveVariant(widthID).AsDouble());
}

CGYBrush CQKGridControlStyle::MakeBrushByStyle(int foreID, int backID, int patternID, bool translucent,
                                               TQKRect<double>* area)
{
    // Translucency applies to both colours, so the gaps of a pattern let the background through as
    // much as its lines do.
    GY_COLOR const fore = WithAlpha(ResolveColor(foreID), translucent);
    GY_COLOR const back = WithAlpha(ResolveColor(backID), translucent);
    return CreatePatternGYBrush(ResolveVariant(patternID).AsInteger(), fore, back, area);
}

SQKGridFontValues CQKGridControlStyle::MakeFontValuesByStyle(int faceID, int sizeID, int flagsID, int fourthID)
{
    SQKGridFontValues font;
    // As with pens, each value falls back on its own, so a style that sets only the size keeps the
    // inherited face and flags.
    font.face = ResolveVariant(faceID).AsText();
    font.size = ResolveVariant(sizeID).AsDouble();
    font.style = ResolveVariant(flagsID).AsInteger();
    font.fourth = ResolveVariant(fourthID).AsInteger();
    return font;
}

CGYFont CQKGridControlStyle::MakeFontByStyle(int faceID, int sizeID, int flagsID, int fourthID)
{
    // The values are held in a local so that the text behind c_str() stays alive during the
    // constructor call.
    SQKGridFontValues const font = MakeFontValuesByStyle(faceID, sizeID, flagsID, fourthID);
    return CGYFont(font.face.c_str(), font.size, font.style, font.fourth);
}
