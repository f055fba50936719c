/*
 * Makes and keeps the styles of a kernel, and puts lists, attribute ownership and master chains in
 * order after a load or a paste. New styles come from the object manager, enter the style or
 * preset list and get the manager as a listener. BeforeLoading, AfterPaste and AfterLoading share
 * m_pasteDone, which tells the last of them whether the pasted styles have been repaired already.
 * Undo works in two stages: a style's return only sets m_relinkAfterUndo, and the relinking
 * follows when the undo manager reports the step done.
 */
#include "QKDStyleManager.h"

#include <algorithm>
#include <set>
#include <unordered_set>
#include <utility>
#include <vector>

#include "CQKObjectManagerT.h"
#include "CQKStateUndoManager.h"
#include "CQKStateUndoNotification.h"
#include "QKClassMemo.h"
#include "QKDCurrentStyle.h"
#include "QKDDefaultStyle.h"
#include "QKDStyleAttribColor.h"
#include "QKDStyleAttribPoint.h"
#include "QKDStyleAttribRect.h"
#include "QKDStyleAttribSize.h"
#include "QKDStyleAttribVariant.h"

QK_IMPLEMENT_RTTI(CQKDStyleManager, CQKDManager)

void CQKDStyleManager::GetObjectCreatePtrList(FactoryMap& factories)
{
    factories[&class_CQKDStyle] = &CQKDStyle::Create;
    factories[&class_CQKDDefaultStyle] = &CQKDDefaultStyle::Create;
    factories[&class_CQKDCurrentStyle] = &CQKDCurrentStyle::Create;
    factories[&class_CQKDStyleAttribColor] = &CQKDStyleAttribColor::Create;
    factories[&class_CQKDStyleAttribVariant] = &CQKDStyleAttribVariant::Create;
    factories[&class_CQKDStyleAttribPoint] = &CQKDStyleAttribPoint::Create;
    factories[&class_CQKDStyleAttribSize] = &CQKDStyleAttribSize::Create;
    factories[&class_CQKDStyleAttribRect] = &CQKDStyleAttribRect::Create;
    // One of each per kernel: a store read into the kernel fills these,
    // so no default or current style is left behind unreferenced.
    if (auto* objects = GetObjectManager()) {
        objects->AddSingeltonClassID(&class_CQKDDefaultStyle);
        objects->AddSingeltonClassID(&class_CQKDCurrentStyle);
    }
}

CQKDStyle* CQKDStyleManager::CreateStyleOfClass(ClassID const* record)
{
    auto* objects = GetObjectManager();
    if (objects == nullptr)
        return nullptr;
    CQKDUpdateScope const update(this);
    // The cast turns an object of another class into null too, so callers need a single test for
    // every failure.
    return dynamic_cast<CQKDStyle*>(objects->CreateObjectByClassID(record));
}

void CQKDStyleManager::InitManager()
{
    auto* created = dynamic_cast<CQKDDefaultStyle*>(CreateStyleOfClass(&class_CQKDDefaultStyle));
    CQKDStyle* current = CreateStyleOfClass(&class_CQKDCurrentStyle);
    if (auto* data = Write<CQKDStyleManagerProp>()) {
        data->m_default = CQKDDefaultStyleRef(created);
        data->m_current = CQKDStyleRef(current);
    }
}

CQKDStyle* CQKDStyleManager::GetDefaultStyle() const
{
    return Props().m_default.Get();
}

CQKDStyle* CQKDStyleManager::DefaultStyleOf(CQKDObject const* object)
{
    // The way leads through the object's own object manager, so the answer is the default style of
    // the kernel the object lives in. A null object or a missing manager gives null.
    auto* objects = object != nullptr ? object->GetObjectManager() : nullptr;
    if (objects == nullptr)
        return nullptr;
    auto* manager = dynamic_cast<CQKDStyleManager*>(objects->GetManagerT(&class_CQKDStyleManager));
    return manager != nullptr ? manager->GetDefaultStyle() : nullptr;
}

void CQKDStyleManager::RelinkStylesBelow(CQKDStyle* master)
{
    auto* objects = master != nullptr ? master->GetObjectManager() : nullptr;
    auto* manager = objects != nullptr ? dynamic_cast<CQKDStyleManager*>(objects->GetManagerT(&class_CQKDStyleManager)) : nullptr;
    if (manager == nullptr)
        return;
    // Every style listens to its master, so the styles below are among the
    // master's listeners: no walk over the whole store.
    std::vector<CQKDStyle*> below;
    // The styles are collected before the first one is relinked, because RelinkMaster can change
    // the listener list walked here.
    for (CQKListener* listener : master->GetListeners()) {
        auto* style = dynamic_cast<CQKDStyle*>(listener);
        // The recorded master is compared, not the effective one: once `master` is removed,
        // GetMasterStyleIn answers the default style and no style would match.
        if (style != nullptr && style != master && style->GetMasterRef() == master)
            below.push_back(style);
    }
    // Sorting by ID makes the order of relinking independent of the order in which the listeners
    // were added.
    std::sort(below.begin(), below.end(), [](CQKDStyle const* a, CQKDStyle const* b) { return a->GetID() < b->GetID(); });
    for (CQKDStyle* style : below)
        style->RelinkMaster();
}

CQKDStyle* CQKDStyleManager::DoCreateNewStyle(EList list)
{
    CQKDStyle* style = CreateStyleOfClass(&class_CQKDStyle);
    if (style == nullptr)
        return nullptr;
    if (auto* data = Write<CQKDStyleManagerProp>())
        (list == EList::kStyles ? data->m_styles : data->m_presets).emplace_back(style);
    // RepairLists and AfterPaste set up the same listening for styles that did not come through
    // here.
    style->AddListener(this);
    return style;
}

CQKDStyle* CQKDStyleManager::DublicateStyle(CQKDStyle const* source, bool inherit)
{
    CQKDUpdateScope const update(this);
    CQKDStyle* style = DoCreateNewStyle(EList::kStyles);
    // Without a source the caller still gets a new, listed style.
    if (style == nullptr || source == nullptr)
        return style;
    auto* from = const_cast<CQKDStyle*>(source);
    // An inheriting duplicate holds no attributes of its own and follows later changes of the
    // source; the other kind is a copy. The source is not const here because SetMasterStyle takes
    // a plain pointer.
    if (inherit) {
        style->ClearAttrib();
        style->SetMasterStyle(from);
    } else {
        *style = *from;
    }
    return style;
}

CQKDStyle* CQKDStyleManager::CreateNewStyle(bool fromDefault, bool inherit)
{
    return DublicateStyle(fromDefault ? GetDefaultStyle() : GetCurrentStyle(), inherit);
}

// The map holds IDs, not references, so an entry keeps no style alive and may be out of date. The
// ID is therefore looked up afresh, and an object that is gone, deleted or no style counts as not
// found.
CQKDStyle* CQKDStyleManager::FindSharedMaster(std::uint64_t key) const
{
    auto const found = m_sharedMasters.find(key);
    auto* objects = GetObjectManager();
    if (found == m_sharedMasters.end() || objects == nullptr)
        return nullptr;
    auto* object = objects->GetObjectByID(found->second);
    auto* style = object != nullptr && object->IsKindOf(&class_CQKDStyle) ? dynamic_cast<CQKDStyle*>(object) : nullptr;
    return style != nullptr && !style->IsDelete() ? style : nullptr;
}

void CQKDStyleManager::KeepSharedMaster(std::uint64_t key, CQKDStyle const* style)
{
    // A second style kept under the same key replaces the first; null leaves the entry as it is.
    if (style != nullptr)
        m_sharedMasters[key] = static_cast<int>(style->GetID());
}

CQKDStyle* CQKDStyleManager::DublicatePreset(CQKDStyle const* source)
{
    CQKDUpdateScope const update(this);
    CQKDStyle* style = DoCreateNewStyle(EList::kPresets);
    // Unlike DublicateStyle this has no inheriting form: the source is copied and does not become
    // the preset's master.
    if (style != nullptr && source != nullptr)
        *style = *source;
    return style;
}

CQKDStyle* CQKDStyleManager::GetPreset(int index) const
{
    auto const& presets = Props().m_presets;
    if (index < 0 || static_cast<std::size_t>(index) >= presets.size())
        return nullptr;
    return presets[static_cast<std::size_t>(index)].Get();
}

void CQKDStyleManager::DeletePreset(int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= Props().m_presets.size())
        return;
    CQKDUpdateScope const update(this);
    CQKDStyle* preset = Props().m_presets[static_cast<std::size_t>(index)].Get();
    if (preset != nullptr && !preset->IsDelete())
        preset->Delete();
    if (auto* data = Write<CQKDStyleManagerProp>())
        data->m_presets.erase(data->m_presets.begin() + index);
    // This must follow the Delete: only for a removed master does GetMasterStyleIn answer the
    // default style, to which the styles below now turn.
    RelinkStylesBelow(preset);
}

void CQKDStyleManager::DeletePreset(CQKDStyle* style)
{
    auto const& presets = Props().m_presets;
    auto const found = std::find_if(presets.begin(), presets.end(),
                                    [style](CQKDStyleRef const& preset) { return preset.Get() == style; });
    // Null is refused on its own, since a null reference in the list would match it.
    if (style == nullptr || found == presets.end())
        return;
    style->RemoveListener(this);
    DeletePreset(static_cast<int>(found - presets.begin()));
}

void CQKDStyleManager::RemoveStyle(CQKDStyle* style)
{
    // From the back: the newest styles (custom styles of drawings being
    // cleared) go first, and their erasing moves nothing.
    auto const& styles = Props().m_styles;
    auto const found = std::find_if(styles.rbegin(), styles.rend(),
                                    [style](CQKDStyleRef const& listed) { return listed.Get() == style; });
    if (style == nullptr || found == styles.rend())
        return;
    // The distance to rend() counts the entries from the front up to and including the hit. With
    // five styles and a hit at index 3, found is rbegin() + 1, the distance is 4 and the position
    // 3.
    std::size_t const position = static_cast<std::size_t>(styles.rend() - found) - 1;
    CQKDUpdateScope const update(this);
    if (!style->IsDelete())
        style->Delete();
    if (auto* data = Write<CQKDStyleManagerProp>())
        data->m_styles.erase(data->m_styles.begin() + static_cast<std::ptrdiff_t>(position));
    // As with presets, the styles below can move to the default style only once this one is
    // deleted.
    RelinkStylesBelow(style);
}

// Takes the style off the list and stops listening to it, but does not delete it. The styles that
// inherit from it keep their master, so nothing is relinked.
void CQKDStyleManager::ForgetStyle(CQKDStyle* style)
{
    auto const& styles = Props().m_styles;
    auto const found = std::find_if(styles.rbegin(), styles.rend(),
                                    [style](CQKDStyleRef const& listed) { return listed.Get() == style; });
    if (style == nullptr || found == styles.rend())
        return;
    std::size_t const position = static_cast<std::size_t>(styles.rend() - found) - 1;
    if (auto* data = Write<CQKDStyleManagerProp>())
        data->m_styles.erase(data->m_styles.begin() + static_cast<std::ptrdiff_t>(position));
    style->RemoveListener(this);
}

CQKDStyleManager::CQKDStyleManager(Context* context) : CQKDManager(context)
{
    // OnNotify learns through this registration that an undo or redo step is done; without an undo
    // manager a pending relink is not triggered.
    if (CQKStateUndoManager* undo = UndoManagerOf(context))
        undo->AddListener(this);
}

void CQKDStyleManager::RelinkStylesBelowAfterUndo(CQKDStyle* master)
{
    auto* objects = master != nullptr ? master->GetObjectManager() : nullptr;
    auto* manager =
        objects != nullptr ? dynamic_cast<CQKDStyleManager*>(objects->GetManagerT(&class_CQKDStyleManager)) : nullptr;
    // Only a mark is set, and `master` serves just to find the manager: the later walk relinks the
    // styles of the whole store, not only those below it.
    if (manager != nullptr)
        manager->m_relinkAfterUndo = true;
}

QKLong CQKDStyleManager::OnNotify(CQKBroadcaster const* /*source*/, CQKNotification* n)
{
    auto* undo = QKRttiCast<CQKStateUndoNotification>(n);
    // The listed styles report here too; whatever is not an undo notification ends at this test
    // with 1, while undo notifications return 0 whether or not they cause a relink.
    if (undo == nullptr)
        return 1;
    EQKStateUndoCommand const command = undo->GetCommand();
    if ((command == kQKStateUndoDone || command == kQKStateRedoDone) && m_relinkAfterUndo) {
        // One walk for the whole step, however many styles came back.
        m_relinkAfterUndo = false;
        for (CQKDStyle* style : StylesOfStore())
            style->RelinkMaster();
    }
    return 0;
}

void CQKDStyleManager::DoDelete()
{
    CQKDManager::DoDelete();
    if (CQKDStyle* style = GetDefaultStyle(); style != nullptr && !style->IsDelete())
        style->Delete();
    // A copy of the list is walked, so the loop stays valid even if a deletion alters the list.
    for (CQKDStyleRef const& style : std::vector<CQKDStyleRef>(Props().m_styles)) {
        if (style.Get() != nullptr && !style->IsDelete())
            style->Delete();
    }
    if (auto* data = Write<CQKDStyleManagerProp>())
        data->m_styles.clear();
}

void CQKDStyleManager::Serialize(CQKArch* archive)
{
    CQKDManager::Serialize(archive);
    auto* objects = GetObjectManager();
    if (objects == nullptr)
        return;
    if (archive->IsStoring()) {
        // The order styles, presets, default, current is the stored format; the reading branch
        // must take them in the same order.
        CQKDStyleManagerProp const& props = Props();
        objects->_WriteObjVectorT(archive, props.m_styles);
        objects->_WriteObjVectorT(archive, props.m_presets);
        objects->_WriteObjectPtr(archive, props.m_default);
        objects->_WriteObjectPtr(archive, props.m_current);
        return;
    }
    // The presets go as well: they would stay in the store unreferenced
    // and be written again with every save.
    for (auto const* list : {&Props().m_styles, &Props().m_presets}) {
        for (CQKDStyleRef const& style : std::vector<CQKDStyleRef>(*list)) {
            if (style.Get() != nullptr && !style->IsDelete())
                style->Delete();
        }
    }
    auto* data = Write<CQKDStyleManagerProp>();
    if (data == nullptr)
        return;
    // A failed list ends the read, because the place of whatever follows it is then unknown. The
    // default and current references keep what they held, and AfterLoading checks them.
    if (!objects->_ReadObjVectorT(archive, data->m_styles, false) ||
        !objects->_ReadObjVectorT(archive, data->m_presets, false))
        return;
    objects->_ReadObjectPtr(archive, data->m_default, true);
    objects->_ReadObjectPtr(archive, data->m_current, true);
}

std::vector<CQKDStyle*> CQKDStyleManager::StylesOfStore() const
{
    std::vector<CQKDStyle*> styles;
    if (auto* objects = GetObjectManager()) {
        objects->ForEachObject([&styles](CQKObjectT<ClassID const*>* object) {
            if (!object->IsKindOf(&class_CQKDStyle))
                return;
            auto* style = dynamic_cast<CQKDStyle*>(object);
            // Deleted styles can still be in the store; leaving them out keeps repair and
            // relinking away from them.
            if (style != nullptr && !style->IsDelete())
                styles.push_back(style);
        });
    }
    return styles;
}

void CQKDStyleManager::RepairLists()
{
    CQKDStyleManagerProp const& props = Props();
    // Starting the set with the default and current styles keeps both out of the lists. A style
    // listed twice stays at its first place, and one found in both lists stays among the styles,
    // because that list is filtered first.
    std::set<CQKDStyle const*> seen{GetDefaultStyle(), GetCurrentStyle()};
    auto keep = [&seen](std::vector<CQKDStyleRef> const& list) {
        std::vector<CQKDStyleRef> kept;
        for (CQKDStyleRef const& style : list) {
            if (style.Get() != nullptr && !style->IsDelete() && seen.insert(style.Get()).second)
                kept.push_back(style);
        }
        return kept;
    };
    std::vector<CQKDStyleRef> styles = keep(props.m_styles);
    std::vector<CQKDStyleRef> presets = keep(props.m_presets);
    // The record is written only if an entry was dropped, so intact lists cause no write.
    if (styles != props.m_styles || presets != props.m_presets) {
        if (auto* data = Write<CQKDStyleManagerProp>()) {
            data->m_styles = std::move(styles);
            data->m_presets = std::move(presets);
        }
    }
    for (auto const* list : {&Props().m_styles, &Props().m_presets}) {
        for (CQKDStyleRef const& style : *list) {
            if (!style->HasListener(this))
                style->AddListener(this);
        }
    }
}

void CQKDStyleManager::RepairStyles(std::vector<CQKDStyle*> const& styles)
{
    CQKDStyle* defaultStyle = GetDefaultStyle();
    // Each attribute belongs to the first style (in ID order) that names it,
    // under the identifier it is listed with.
    std::unordered_set<CQKDStyleAttrib const*> claimed;
    claimed.reserve(styles.size() * 4);
    // The entries are taken out before the repair writes the style (a write
    // may give it a new record); one list serves every style.
    std::vector<std::pair<EQKDStyleAttribID, CQKDStyleAttrib*>> attribs;
    for (CQKDStyle* style : styles) {
        attribs.clear();
        for (auto const& [id, attrib] : style->GetOwnAttribs())
            attribs.emplace_back(id, attrib.Get());
        for (auto const& [id, own] : attribs) {
            // The claim comes last, so a null or deleted attribute claims nothing. If two styles
            // list the same attribute, the one earlier in `styles` keeps it; the other loses its
            // entry and inherits that identifier again.
            if (own == nullptr || own->IsDelete() || !claimed.insert(own).second) {
                style->EraseAttribEntry(id);
                continue;
            }
            if (own->GetOwner() != style)
                own->SetStyle(style);
            if (own->GetAttribID() != id)
                own->SetAttribID(id);
        }
    }
    // A master chain that comes back to its style is cut there: the style
    // inherits from the default style instead, which itself has no master.
    if (defaultStyle != nullptr && defaultStyle->GetMasterStyleIn() != nullptr)
        defaultStyle->SetMasterProp(nullptr);
    for (CQKDStyle* style : styles) {
        CQKDStyle* master = style->GetMasterStyleIn();
        // The walk starts at the master, since from the style itself it would succeed at once. If
        // A has master B and B has master A, A is handled first and gets the default style; B's
        // chain then runs over A to the default style and is left alone. This relies on the
        // default style having lost any master above.
        if (style != defaultStyle && master != nullptr && style->IsReachedFrom(master))
            style->SetMasterProp(defaultStyle);
    }
    // Relinking waits until every chain is final, so no style starts listening to a master it is
    // about to lose.
    for (CQKDStyle* style : styles)
        style->RelinkMaster();
}

void CQKDStyleManager::BeforeLoading()
{
    // A mark left standing would make AfterLoading take a plain load for a paste and skip the
    // repair of the whole store.
    m_pasteDone = false;
    // A read may give the IDs kept to other objects.
    m_sharedMasters.clear();
}

void CQKDStyleManager::AfterLoading()
{
    // The mark is taken and cleared ahead of every early return, so it cannot carry over to the
    // next load.
    bool const pasteDone = std::exchange(m_pasteDone, false);
    auto* objects = GetObjectManager();
    if (objects == nullptr)
        return;
    bool replaced = false;
    // A store without a default or a current style keeps the kernel's own.
    if (GetDefaultStyle() == nullptr || GetDefaultStyle()->IsDelete()) {
        replaced = true;
        if (auto* data = Write<CQKDStyleManagerProp>())
            data->m_default = CQKDDefaultStyleRef(dynamic_cast<CQKDDefaultStyle*>(CreateStyleOfClass(&class_CQKDDefaultStyle)));
    }
    CQKDStyle* current = GetCurrentStyle();
    bool const oldStore = objects->GetReadVersion() < 2;
    // In a store of a version below 2 the current style may be of another class; it is then
    // replaced as if it were missing.
    if (current == nullptr || current->IsDelete() || (oldStore && !current->IsKindOf(&class_CQKDCurrentStyle))) {
        // The old current style would be left without use, so it is deleted, unless it is also the
        // default style.
        if (current != nullptr && !current->IsDelete() && current != GetDefaultStyle())
            current->Delete();
        replaced = true;
        CQKDStyle* replacement = CreateStyleOfClass(&class_CQKDCurrentStyle);
        if (replacement != nullptr && replacement != current)
            replacement->ClearAttrib();
        if (auto* data = Write<CQKDStyleManagerProp>())
            data->m_current = CQKDStyleRef(replacement);
    }
    // This has to wait until the default and current styles are settled, because the lists are
    // filtered against these two.
    RepairLists();
    // A paste rebinds only to what it brought, and AfterPaste has repaired
    // that: a walk over every style of the store would repair the styles
    // already here again, at every paste. A default or current style made
    // just now is new to the pasted styles, so they are repaired with all.
    if (pasteDone && !replaced)
        return;
    RepairStyles(StylesOfStore());
}

void CQKDStyleManager::PreCopy(CQKPreCopyObjectList<ClassID const*>& list)
{
    auto* objects = GetObjectManager();
    if (objects == nullptr)
        return;
    std::vector<int> collected;
    // Styles add themselves, their attributes and their masters to a separate collector; the
    // caller's list grows only afterwards, by what it lacks.
    CQKPreCopyObjectList<ClassID const*> collector(&collected, objects);
    std::vector<int> const ids = list.GetIDs();
    for (int const id : ids) {
        auto* object = objects->GetObjectByID(id);
        if (object == nullptr || !object->IsKindOf(&class_CQKDStyle))
            continue;
        if (auto* style = dynamic_cast<CQKDStyle*>(object))
            style->PreCopyAddStyle(collector);
    }
    std::set<int> listed(ids.begin(), ids.end());
    for (int const id : collected) {
        // An ID passes once: with 5 and 8 listed and 8, 9, 9 collected, only 9 is added. Repeats
        // are to be expected where styles share a master.
        if (listed.insert(id).second)
            list.AddObject(objects->GetObjectByID(id));
    }
}

void CQKDStyleManager::AfterPaste(std::vector<int>& newIDs, std::map<int, int> /*parameters*/)
{
    auto* objects = GetObjectManager();
    if (objects == nullptr)
        return;
    CQKDStyle* defaultStyle = GetDefaultStyle();
    // Whether an object is a style is asked once per class; a paste of
    // thousands of drawings brings thousands of styles, so the styles met
    // are kept in a set rather than searched in the list.
    TQKClassMemo<1> styleClasses;
    std::vector<CQKDStyle*> pasted;
    std::unordered_set<CQKDStyle const*> met;
    for (int const id : newIDs) {
        auto* object = objects->GetObjectByID(id);
        if (object == nullptr ||
            !styleClasses.Answer(styleClasses.KeyOf(*object), [object] {
                return object->IsKindOf(&class_CQKDStyle) && dynamic_cast<CQKDStyle*>(object) != nullptr;
            }))
            continue;
        auto* style = dynamic_cast<CQKDStyle*>(object);
        // An ID that occurs twice must not run AfterPaste on its style again.
        if (style == nullptr || style->IsDelete() || !met.insert(style).second)
            continue;
        pasted.push_back(style);
        style->AfterPaste();
        // A style left without any master gets the default style. SetMasterProp makes no link, so
        // RepairStyles has to follow this loop to let the style listen to its new master.
        if (style != defaultStyle && style->GetMasterStyleIn() == nullptr)
            style->SetMasterProp(defaultStyle);
    }
    RepairStyles(pasted);
    m_pasteDone = true;
    // Pasted styles join the list, so that they can be removed again.
    auto* data = Write<CQKDStyleManagerProp>();
    std::unordered_set<CQKDStyle const*> listed;
    if (data != nullptr) {
        listed.reserve(data->m_styles.size() + pasted.size());
        for (CQKDStyleRef const& entry : data->m_styles)
            listed.insert(entry.Get());
    }
    for (CQKDStyle* style : pasted) {
        // The default and current styles have references of their own and stay off the list, as in
        // RepairLists.
        if (data == nullptr || style == GetDefaultStyle() || style == GetCurrentStyle())
            continue;
        if (listed.insert(style).second)
            data->m_styles.emplace_back(style);
        // Tested apart from the list, since a style that was listed already may still lack the
        // manager as a listener.
        if (!style->HasListener(this))
            style->AddListener(this);
    }
}
