#pragma once
// The one style manager of a grid kernel: it makes the default and current
// styles, the styles of single rows and cells and the presets, and keeps
// them listed. Styles are removed by being marked deleted, never freed.

#include <vector>

#include "CQKGridControlManager.h"
#include "CQKGridControlStyleManagerProp.h"

class CQKGridControlDefaultStyle;
class CQKGridControlCurrentStyle;

class CQKGridControlStyleManager : public CQKGridControlManager {
    QK_DECLARE_RTTI(CQKGridControlStyleManager);

public:
    explicit CQKGridControlStyleManager(CQKContextT<ClassID const*>* context) : CQKGridControlManager(context) {}

    void Serialize(CQKArch* archive) override;
    CQKStateUndoObjectData* CreateDataPrototype() const override { return new CQKGridControlStyleManagerProp; }
    // Listens to the styles it made without acting on their changes.
    QKLong OnNotify(CQKBroadcaster const* source, CQKNotification* n) override;
    void DoDelete() override;

    void GetObjectCreatePtrList(FactoryMap& factories) override;
    void InitManager() override;
    void AfterLoading() override;
    void PreCopy(CQKPreCopyObjectList<ClassID const*>& list) override;
    void AfterPaste(std::vector<int>& newIDs, std::map<int, int> parameters) override;

    CQKGridControlStyle* GetDefaultStyle() const;
    CQKGridControlStyle* GetCurrentStyle() const;
    CQKGridControlStyle* CreateNewStyle(bool fromDefault, bool inherit);
    CQKGridControlStyle* DublicateStyle(CQKGridControlStyle* source, bool inherit);
    CQKGridControlStyle* DublicatePreset(CQKGridControlStyle* source);
    CQKGridControlStyle* GetPreset(int index) const;
    int GetPresetCount() const;
    void DeletePreset(int index);
    void DeletePreset(CQKGridControlStyle* style);
    void RemoveStyle(CQKGridControlStyle* style);
    CQKGridControlStyleManagerProp::StyleList const& GetStyles() const;

private:
    enum class EList { Styles, Presets };

    CQKGridControlStyle* DoCreateNewStyle(EList list);
    bool RemoveFrom(EList list, CQKGridControlStyle* style);
    // Every style the object manager holds, by ascending ID.
    std::vector<CQKGridControlStyle*> StylesByID(CQKObjectManagerT<ClassID const*> const& objects) const;
    static CQKGridControlStyleManagerProp::StyleList& ListOf(CQKGridControlStyleManagerProp& record, EList list);
};
