#pragma once
// What rows and cells share as holders of a style: a custom style of their
// own or the object ID of a shared one, kept in their undo record (Prop has
// `customStyle` and `styleID`), and a place among the listeners of the
// style they use, so a change of it (or up its chain) reaches them.

#include "CQKGridControlContext.h"
#include "CQKGridControlObject.h"
#include "CQKGridControlStyle.h"
#include "CQKGridControlStyleManager.h"
#include "CQKObjectManagerT.h"
#include "CQKStateUndoManager.h"
#include "IQKStyleContainer.h"

template <class Prop>
class TQKGridStyledObject : public CQKGridControlObject, public IQKStyleContainer {
public:
    explicit TQKGridStyledObject(CQKContextT<ClassID const*>* context) : CQKGridControlObject(context) {}

    IQKStyle* iGetStyle(bool customOnly) const override { return GetStyle(customOnly); }
    // Only grid styles; null changes nothing.
    void iSetStyle(IQKStyle* style) override
    {
        if (auto* grid = dynamic_cast<CQKGridControlStyle*>(style))
            SetStyle(grid);
    }
    IQKStyle* iGetCustomStyle() override { return GetCustomStyle(); }

    virtual CQKGridControlStyle* GetStyle(bool flag) const = 0;
    virtual void SetStyle(CQKGridControlStyle* style)
    {
        if (Read<Prop>().customStyle.Get() != style)
            ChangeStyle([style](Prop& record) { record.customStyle = TQKGridRef<CQKGridControlStyle>(style); });
    }
    virtual int GetStyleID() const { return Read<Prop>().styleID; }
    virtual void SetStyleID(int id)
    {
        if (GetStyleID() != id)
            ChangeStyle([id](Prop& record) { record.styleID = id; });
    }
    // Made on first use, as one undo step: an empty style whose master is
    // the style used so far.
    virtual CQKGridControlStyle* GetCustomStyle()
    {
        if (CQKGridControlStyle* custom = Read<Prop>().customStyle.Get())
            return custom;
        CQKGridControlStyleManager* manager = GetStyleManager();
        CQKGridControlContext* context = GetGContext();
        if (manager == nullptr || context == nullptr || IsDelete())
            return nullptr;
        CQKStateUndoManager* undo = context->GetUndoManager();
        if (undo != nullptr)
            undo->BeginGroup(nullptr);
        CQKGridControlStyle* previous = GetStyle(false);
        Listen(previous, false);
        CQKGridControlStyle* custom = manager->DublicateStyle(previous, true);
        if (auto* record = Write<Prop>())
            record->customStyle = TQKGridRef<CQKGridControlStyle>(custom);
        Listen(custom, true);
        if (undo != nullptr)
            undo->EndGroup();
        return custom;
    }
    bool IsCustomStyle() const { return Read<Prop>().customStyle.Get() != nullptr; }

protected:
    void Listen(CQKGridControlStyle* style, bool on)
    {
        if (style == nullptr)
            return;
        if (on)
            style->AddListener(this);
        else
            style->RemoveListener(this);
    }
    // The shared style the ID names; null for none, another class or a deleted style.
    CQKGridControlStyle* StyleOfID(int id) const
    {
        auto* objects = GetObjectManager();
        auto* style = objects != nullptr ? dynamic_cast<CQKGridControlStyle*>(objects->GetObjectByID(id)) : nullptr;
        return style != nullptr && !style->IsDelete() ? style : nullptr;
    }
    // The store names shared styles by the IDs they had where it was
    // written; reading renumbered them. Then listen to the style, which is
    // returned. `inherited` is the style an object naming none of its own
    // shows when the caller knows it already (a cell shows its row's), as
    // looking it up costs more than the rest; null to look it up.
    CQKGridControlStyle* AttachStyleAfterLoading(CQKGridControlStyle* inherited = nullptr)
    {
        auto* objects = GetObjectManager();
        if (objects == nullptr || IsDelete())
            return nullptr;
        // Only an ID to renumber is a write: most objects name no shared
        // style and stay out of the transaction's writes.
        if (int const stored = Read<Prop>().styleID; stored > 0) {
            auto* object = objects->GetObjectByID(stored, true);
            if (auto* record = Write<Prop>())
                record->styleID = object != nullptr ? static_cast<int>(object->GetID()) : -1;
        }
        Prop const& record = Read<Prop>();
        bool const namesNone = record.customStyle.Get() == nullptr && record.styleID <= 0;
        CQKGridControlStyle* const style = namesNone && inherited != nullptr ? inherited : GetStyle(false);
        Listen(style, true);
        return style;
    }
    // After the style changed: rows repaint.
    virtual void OnStyleChanged() {}

private:
    template <class Change>
    void ChangeStyle(Change&& change)
    {
        Listen(GetStyle(false), false);
        if (auto* record = Write<Prop>())
            change(*record);
        Listen(GetStyle(false), true);
        OnStyleChanged();
    }
};
