#pragma once
// The kernel's manager of styles: it brings the style and attribute classes
// into the store, makes the default and the current style, keeps the
// styles and the preset styles, creates, copies and removes styles, and
// keeps every style sound after a load or a paste (masters without loops,
// each style listening to its master, attributes owned by their style).

#include <cstdint>
#include <map>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "CQKListener.h"
#include "QKDManager.h"
#include "QKDStyle.h"

class CQKDDefaultStyle;

using CQKDDefaultStyleRef = CQKObjectPtrT<CQKDDefaultStyle, ClassID const*>;
extern template class CQKObjectPtrT<CQKDDefaultStyle, ClassID const*>;

class CQKDStyleManagerProp : public TQKDPropT<CQKDStyleManagerProp, CQKDObjectProp> {
public:
    std::vector<CQKDStyleRef> m_styles;
    std::vector<CQKDStyleRef> m_presets;
    CQKDDefaultStyleRef m_default;
    CQKDStyleRef m_current;

    auto Own() const { return std::tie(m_styles, m_presets, m_default, m_current); }
};

class CQKDStyleManager : public CQKDManager {
    QK_DECLARE_RTTI(CQKDStyleManager);

public:
    // Hears the undo manager, to relink styles once after an undo or redo.
    explicit CQKDStyleManager(Context* context);
    static CQKObjectT<ClassID const*>* Create(Context* context) { return new CQKDStyleManager(context); }

    CQKStateUndoObjectData* CreateDataPrototype() const override { return new CQKDStyleManagerProp; }
    // The styles, the presets, the default and the current style. Reading
    // first deletes (undoably) the styles and presets held before.
    using CQKDManager::Serialize;
    void Serialize(CQKArch* archive) override;
    // Deletes the default style and every style of the list.
    void DoDelete() override;
    QKLong OnNotify(CQKBroadcaster const* source, CQKNotification* n) override;

    void GetObjectCreatePtrList(FactoryMap& factories) override;
    void InitManager() override;
    void BeforeLoading() override;
    void AfterLoading() override;
    void PreCopy(CQKPreCopyObjectList<ClassID const*>& list) override;
    void AfterPaste(std::vector<int>& newIDs, std::map<int, int> parameters) override;

    CQKDStyle* GetDefaultStyle() const;
    CQKDStyle* GetCurrentStyle() const { return Props().m_current.Get(); }
    // The default style of the kernel the object belongs to, or null.
    static CQKDStyle* DefaultStyleOf(CQKDObject const* object);
    // The styles whose master is this one listen to the master they
    // inherit from now (the default style while it is removed).
    static void RelinkStylesBelow(CQKDStyle* master);
    // A style came back by undo or redo: the styles below it, which heard
    // the default style meanwhile, hear it again once the step is done.
    static void RelinkStylesBelowAfterUndo(CQKDStyle* master);

    // A new style in the style list: with `inherit` an empty style whose
    // master is the source, otherwise a copy of the source.
    CQKDStyle* DublicateStyle(CQKDStyle const* source, bool inherit);
    CQKDStyle* CreateNewStyle(bool fromDefault, bool inherit);
    CQKDStyle* DublicatePreset(CQKDStyle const* source);
    CQKDStyle* GetPreset(int index) const;
    int GetPresetCount() const { return static_cast<int>(Props().m_presets.size()); }
    void DeletePreset(int index);
    void DeletePreset(CQKDStyle* style);
    void RemoveStyle(CQKDStyle* style);
    // Takes a style out of the list without deleting it: the custom style
    // of a preview clone, which no document holds.
    void ForgetStyle(CQKDStyle* style);
    std::vector<CQKDStyleRef> const& GetStyles() const { return Props().m_styles; }
    std::vector<CQKDStyleRef> const& GetPresets() const { return Props().m_presets; }
    // A style of the list made once to be the master of many custom styles
    // that add nothing of their own at first (the shapes drawn with one
    // format): found again under the key it was kept with, while it lives.
    // Nothing writes such a style; a custom style takes its own attribute
    // before it changes one. The caller checks that the style still holds
    // what the key stands for.
    CQKDStyle* FindSharedMaster(std::uint64_t key) const;
    void KeepSharedMaster(std::uint64_t key, CQKDStyle const* style);

private:
    enum class EList { kStyles, kPresets };

    CQKDStyleManagerProp const& Props() const { return Read<CQKDStyleManagerProp>(); }
    CQKDStyle* DoCreateNewStyle(EList list);
    CQKDStyle* CreateStyleOfClass(ClassID const* record);
    // Every live style of the store, in ID order.
    std::vector<CQKDStyle*> StylesOfStore() const;
    bool m_relinkAfterUndo = false;
    // The shared masters by key, as object IDs: undo may take one away and
    // bring it back, and the store may drop it.
    std::unordered_map<std::uint64_t, int> m_sharedMasters;
    // Set by a paste's AfterPaste, which repaired the styles it brought;
    // the read's end then leaves the others (the paste binds no reference
    // to them) as they are.
    bool m_pasteDone = false;
    // Drops empty, repeated and foreign entries from both lists.
    void RepairLists();
    // Masters without loops, attributes owned by exactly one style each,
    // every style listening to its master.
    void RepairStyles(std::vector<CQKDStyle*> const& styles);
};
