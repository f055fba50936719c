/*
 * Creates, lists, copies and removes the styles of a grid, and keeps its default and current style
 * in the same undo record. The record is filled either by InitManager or by Serialize followed by
 * AfterLoading, which replaces missing or unsuitable styles and reconnects the listeners. New row,
 * cell and preset styles pass through DoCreateNewStyle, and single removals through RemoveFrom;
 * both keep the list and the listener registration in step. Pasted styles are listed by AfterPaste
 * instead.
 */
#include "CQKGridControlStyleManager.h"

#include <algorithm>
#include <set>

#include "CQKArch.h"
#include "CQKGridControlContext.h"
#include "CQKGridControlCurrentStyle.h"
#include "CQKGridControlDefaultStyle.h"
#include "CQKGridControlStyleAttribColor.h"
#include "CQKGridControlStyleAttribPoint.h"
#include "CQKGridControlStyleAttribRect.h"
#include "CQKGridControlStyleAttribSize.h"
#include "CQKGridControlStyleAttribVariant.h"
#include "CQKObjectManagerT.h"
#include "QKCastMemo.h"

QK_IMPLEMENT_RTTI(CQKGridControlStyleManager, CQKGridControlManager)

namespace {

// The version the grid writes; older stores may name a plain style as the
// current style.
constexpr int kCurrentStyleVersion = 2;

}  // namespace

// --- Persistence -------------------------------------------------------------

void CQKGridControlStyleManager::Serialize(CQKArch* archive)
{
    CQKGridControlObject::Serialize(archive);
    auto* objects = GetObjectManager();
    if (objects == nullptr)
        return;
    if (archive->IsStoring()) {
        auto const& record = Read<CQKGridControlStyleManagerProp>();
        objects->_WriteObjVectorT(archive, record.styles);
        objects->_WriteObjVectorT(archive, record.presets);
        WriteRef(archive, record.defaultStyle);
        WriteRef(archive, record.currentStyle);
        return;
    }
    auto* record = Write<CQKGridControlStyleManagerProp>();
    if (record == nullptr)
        return;
    // The reading order must match the writing order above: styles, presets, default style,
    // current style. The references may still name nothing here; AfterLoading sorts that out.
    objects->_ReadObjVectorT(archive, record->styles, false);
    objects->_ReadObjVectorT(archive, record->presets, false);
    ReadRef(archive, record->defaultStyle);
    ReadRef(archive, record->currentStyle);
}

void CQKGridControlStyleManager::AfterLoading()
{
    auto* objects = GetObjectManager();
    auto* record = Write<CQKGridControlStyleManagerProp>();
    if (objects == nullptr || record == nullptr)
        return;
    // A list entry whose style was not read (or was written as -1) names nothing.
    auto const unbound = [](TQKGridRef<CQKGridControlStyle> const& style) { return style.Get() == nullptr; };
    std::erase_if(record->styles, unbound);
    std::erase_if(record->presets, unbound);
    // An empty reference and one to a style of another class both fail this cast and get a new
    // default style. This has to come before the repair below, which is handed the default style.
    if (!dynamic_cast<CQKGridControlDefaultStyle*>(record->defaultStyle.Get()))
        record->defaultStyle = TQKGridRef<CQKGridControlStyle>(
            dynamic_cast<CQKGridControlStyle*>(objects->CreateObjectByClassID(&class_CQKGridControlDefaultStyle)));
    if (!dynamic_cast<CQKGridControlCurrentStyle*>(record->currentStyle.Get())) {
        CQKGridControlStyle* old = record->currentStyle.Get();
        // Only a store older than the current version has its plain style deleted: version 1 is
        // below 2, so the old style goes, while at version 2 it stays and merely loses its role as
        // current style.
        if (old != nullptr && GetReadVersion() < kCurrentStyleVersion && !old->IsDelete())
            old->Delete();
        record->currentStyle = TQKGridRef<CQKGridControlStyle>(
            dynamic_cast<CQKGridControlStyle*>(objects->CreateObjectByClassID(&class_CQKGridControlCurrentStyle)));
    }
    // By ID, as a walk over the objects would: which style of a master loop
    // gives way depends on the order.
    CQKGridControlStyle* defaultStyle = record->defaultStyle.Get();
    for (CQKGridControlStyle* style : StylesByID(*objects)) {
        if (!style->IsDelete())
            style->RepairAfterLoading(defaultStyle);
    }
    // Entries are used without a null test because the unbound ones were erased above.
    for (auto const& style : record->styles)
        style->AddListener(this);
    for (auto const& style : record->presets)
        style->AddListener(this);
}

std::vector<CQKGridControlStyle*> CQKGridControlStyleManager::StylesByID(CQKObjectManagerT<ClassID const*> const& objects) const
{
    // The context's registry already knows the styles, so the other objects need not be visited.
    if (CQKGridControlContext* context = GetGContext())
        return context->GetStyles().HeldBy(objects);
    // Outside a grid kernel no context knows the styles: every object is asked.
    std::vector<CQKGridControlStyle*> styles;
    TQKCastMemo<CQKGridControlStyle> cast;
    objects.ForEachObject([&styles, &cast](CQKObjectT<ClassID const*>* object) {
        if (auto* style = cast.Cast(object))
            styles.push_back(style);
    });
    return styles;
}

// --- Manager hooks ------------------------------------------------------------

QKLong CQKGridControlStyleManager::OnNotify(CQKBroadcaster const* /*source*/, CQKNotification* /*n*/)
{
    return 1;
}

// Maps each class ID to its creation function, covering the three style classes and the five
// attribute classes. The IDs used with CreateObjectByClassID in this file are among them.
void CQKGridControlStyleManager::GetObjectCreatePtrList(FactoryMap& factories)
{
    factories[&class_CQKGridControlStyle] = &QKGridFactory<CQKGridControlStyle>;
    factories[&class_CQKGridControlDefaultStyle] = &QKGridFactory<CQKGridControlDefaultStyle>;
    factories[&class_CQKGridControlCurrentStyle] = &QKGridFactory<CQKGridControlCurrentStyle>;
    factories[&class_CQKGridControlStyleAttribVariant] = &QKGridFactory<CQKGridControlStyleAttribVariant>;
    factories[&class_CQKGridControlStyleAttribColor] = &QKGridFactory<CQKGridControlStyleAttribColor>;
    factories[&class_CQKGridControlStyleAttribPoint] = &QKGridFactory<CQKGridControlStyleAttribPoint>;
    factories[&class_CQKGridControlStyleAttribSize] = &QKGridFactory<CQKGridControlStyleAttribSize>;
    factories[&class_CQKGridControlStyleAttribRect] = &QKGridFactory<CQKGridControlStyleAttribRect>;
    // The default and current style are declared as singletons; plain styles and attributes may
    // exist many times.
    if (auto* objects = GetObjectManager()) {
        objects->AddSingeltonClassID(&class_CQKGridControlDefaultStyle);
        objects->AddSingeltonClassID(&class_CQKGridControlCurrentStyle);
    }
}

// Sets both references outright, without looking at what they held, whereas AfterLoading keeps a
// loaded style of the right class.
void CQKGridControlStyleManager::InitManager()
{
    auto* objects = GetObjectManager();
    auto* record = Write<CQKGridControlStyleManagerProp>();
    if (objects == nullptr || record == nullptr)
        return;
    record->defaultStyle = TQKGridRef<CQKGridControlStyle>(
        dynamic_cast<CQKGridControlStyle*>(objects->CreateObjectByClassID(&class_CQKGridControlDefaultStyle)));
    record->currentStyle = TQKGridRef<CQKGridControlStyle>(
        dynamic_cast<CQKGridControlStyle*>(objects->CreateObjectByClassID(&class_CQKGridControlCurrentStyle)));
}

void CQKGridControlStyleManager::DoDelete()
{
    CQKGridControlObject::DoDelete();
    auto* record = Write<CQKGridControlStyleManagerProp>();
    if (record == nullptr)
        return;
    if (CQKGridControlStyle* defaultStyle = record->defaultStyle.Get(); defaultStyle != nullptr && !defaultStyle->IsDelete())
        defaultStyle->Delete();
    // Styles already marked deleted are skipped, so none is deleted twice. The list is cleared
    // only after the walk, since the loop runs over it.
    for (auto const& style : record->styles) {
        if (style.Get() != nullptr && !style->IsDelete())
            style->Delete();
    }
    record->styles.clear();
}

// Adds what the listed styles depend on to the copy list. The additions are gathered in a list of
// their own and appended once at the end, so the loop sees just the IDs that were listed on entry.
void CQKGridControlStyleManager::PreCopy(CQKPreCopyObjectList<ClassID const*>& list)
{
    auto* objects = GetObjectManager();
    if (objects == nullptr)
        return;
    std::vector<int> added;
    CQKPreCopyObjectList<ClassID const*> dependencies(&added, objects);
    std::vector<int> const listed = list.GetIDs();
    for (int const id : listed) {
        if (auto* style = dynamic_cast<CQKGridControlStyle*>(objects->GetObjectByID(id, true)))
            style->PreCopyAddStyle(dependencies);
    }
    list.PushBack(dependencies);
}

void CQKGridControlStyleManager::AfterPaste(std::vector<int>& newIDs, std::map<int, int> /*parameters*/)
{
    auto* objects = GetObjectManager();
    CQKGridControlStyle* defaultStyle = GetDefaultStyle();
    if (objects == nullptr)
        return;
    std::set<int> const pasted(newIDs.begin(), newIDs.end());
    // Most pasted objects are rows and cells: whether one is a style is
    // asked once per class.
    TQKCastMemo<CQKGridControlStyle> styles;
    for (int const id : newIDs) {
        auto* style = styles.Cast(objects->GetObjectByID(id));
        // The default and current style are neither given a new master nor listed among the row
        // and cell styles.
        if (style == nullptr || style->IsKindOf(&class_CQKGridControlDefaultStyle) ||
            style->IsKindOf(&class_CQKGridControlCurrentStyle))
            continue;
        CQKGridControlStyle* master = style->GetMaster();
        // A master is kept only if it was pasted along. With pasted IDs 12 and 15, style 15 keeps
        // master 12, but style 12 with master 7 is put under the default style, as is a style
        // without a master.
        if (master == nullptr || pasted.count(static_cast<int>(master->GetID())) == 0)
            style->SetMasterStyle(defaultStyle);
        // Listed like the styles made here, so that removing the row or cell
        // that uses it removes it too.
        auto* record = Write<CQKGridControlStyleManagerProp>();
        // A style that is already listed is neither added nor listened to again.
        if (record != nullptr && std::find(record->styles.begin(), record->styles.end(), TQKGridRef<CQKGridControlStyle>(style)) == record->styles.end()) {
            record->styles.emplace_back(style);
            style->AddListener(this);
        }
    }
}

// --- Styles -------------------------------------------------------------------

CQKGridControlStyle* CQKGridControlStyleManager::GetDefaultStyle() const
{
    return Read<CQKGridControlStyleManagerProp>().defaultStyle.Get();
}

CQKGridControlStyle* CQKGridControlStyleManager::GetCurrentStyle() const
{
    return Read<CQKGridControlStyleManagerProp>().currentStyle.Get();
}

CQKGridControlStyleManagerProp::StyleList const& CQKGridControlStyleManager::GetStyles() const
{
    return Read<CQKGridControlStyleManagerProp>().styles;
}

// Takes the default or the current style as the source; inherit then decides between a child of
// that style and a copy of it.
CQKGridControlStyle* CQKGridControlStyleManager::CreateNewStyle(bool fromDefault, bool inherit)
{
    return DublicateStyle(fromDefault ? GetDefaultStyle() : GetCurrentStyle(), inherit);
}

CQKGridControlStyle* CQKGridControlStyleManager::DublicateStyle(CQKGridControlStyle* source, bool inherit)
{
    CQKGridControlStyle* style = DoCreateNewStyle(EList::Styles);
    // Without a source the new style is returned as it was created.
    if (style == nullptr || source == nullptr)
        return style;
    if (inherit) {
        // Own attributes are found before those of the master, so they are cleared to let all the
        // source's values show through.
        style->ClearAttrib();
        style->SetMasterStyle(source);
    } else {
        *style = *source;
    }
    return style;
}

// A preset is always a copy, never a child, so later changes to the source's own attributes do not
// reach it.
CQKGridControlStyle* CQKGridControlStyleManager::DublicatePreset(CQKGridControlStyle* source)
{
    CQKGridControlStyle* style = DoCreateNewStyle(EList::Presets);
    if (style != nullptr && source != nullptr)
        *style = *source;
    return style;
}

CQKGridControlStyle* CQKGridControlStyleManager::GetPreset(int index) const
{
    auto const& presets = Read<CQKGridControlStyleManagerProp>().presets;
    // Negative indexes are refused before the cast, which would turn them into huge values. With
    // three presets, 0 to 2 are valid and 3 yields null.
    if (index < 0 || static_cast<std::size_t>(index) >= presets.size())
        return nullptr;
    return presets[static_cast<std::size_t>(index)].Get();
}

int CQKGridControlStyleManager::GetPresetCount() const
{
    return static_cast<int>(Read<CQKGridControlStyleManagerProp>().presets.size());
}

void CQKGridControlStyleManager::DeletePreset(int index)
{
    // An index out of range gives null and nothing is deleted.
    if (CQKGridControlStyle* preset = GetPreset(index))
        DeletePreset(preset);
}

void CQKGridControlStyleManager::DeletePreset(CQKGridControlStyle* style)
{
    RemoveFrom(EList::Presets, style);
}

void CQKGridControlStyleManager::RemoveStyle(CQKGridControlStyle* style)
{
    RemoveFrom(EList::Styles, style);
}

CQKGridControlStyleManagerProp::StyleList& CQKGridControlStyleManager::ListOf(CQKGridControlStyleManagerProp& record,
                                                                             EList list)
{
    return list == EList::Styles ? record.styles : record.presets;
}

// Returns false and changes nothing when the style is null or not in the chosen list, so a preset
// cannot be removed through RemoveStyle unless it is listed there too.
bool CQKGridControlStyleManager::RemoveFrom(EList list, CQKGridControlStyle* style)
{
    if (style == nullptr)
        return false;
    auto const& data = Read<CQKGridControlStyleManagerProp>();
    auto const& current = list == EList::Styles ? data.styles : data.presets;
    auto const found = std::find_if(current.begin(), current.end(), [style](auto const& entry) { return entry.Get() == style; });
    if (found == current.end())
        return false;
    // The search runs on the record that was read, so the place is kept as an index that can be
    // applied to the record Write returns. In a list A, B, C, removing B gives position 1.
    auto const position = found - current.begin();
    QKGridUpdate update(this);
    style->RemoveListener(this);
    // A style that was deleted elsewhere still loses its list entry below.
    if (!style->IsDelete())
        style->Delete();
    if (auto* record = Write<CQKGridControlStyleManagerProp>()) {
        auto& entries = ListOf(*record, list);
        entries.erase(entries.begin() + position);
    }
    return true;
}

// Makes a plain style, appends it to the chosen list and listens to it. The result is null when
// there is no object manager, when this manager is deleted or when creation fails, so callers must
// test it.
CQKGridControlStyle* CQKGridControlStyleManager::DoCreateNewStyle(EList list)
{
    auto* objects = GetObjectManager();
    if (objects == nullptr || IsDelete())
        return nullptr;
    QKGridUpdate update(this);
    auto* style = dynamic_cast<CQKGridControlStyle*>(objects->CreateObjectByClassID(&class_CQKGridControlStyle));
    if (style == nullptr)
        return nullptr;
    if (auto* record = Write<CQKGridControlStyleManagerProp>())
        ListOf(*record, list).emplace_back(style);
    style->AddListener(this);
    return style;
}
