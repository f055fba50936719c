#pragma once
// A named set of style attributes that inherits every attribute it does not
// hold from its master style; chains end at the kernel's default style,
// which holds them all. A style makes pens, brushes and fonts from its
// attributes and tells its listeners of every change, its own or one it
// inherits: styles that use it as their master relay the news on.

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "CQKBroadcaster.h"
#include "CQKPreCopyObjectList.h"
#include "CQKVariant.h"
#include "GY_COLOR.h"
#include "IQKStyle.h"
#include "QKDObject.h"
#include "QKDStyleAttrib.h"
#include "QKDStyleAttribID.h"

class CQKDStyle;

using CQKDStyleRef = CQKObjectPtrT<CQKDStyle, ClassID const*>;
using CQKDStyleAttribRef = CQKObjectPtrT<CQKDStyleAttrib, ClassID const*>;
// Bound only to objects of the class, checked where the class is complete.
extern template class CQKObjectPtrT<CQKDStyle, ClassID const*>;
extern template class CQKObjectPtrT<CQKDStyleAttrib, ClassID const*>;

class CQKDStyleProp : public TQKDPropT<CQKDStyleProp, CQKDObjectProp> {
public:
    std::wstring m_name;
    std::map<EQKDStyleAttribID, CQKDStyleAttribRef> m_attribs;
    CQKDStyleRef m_master;

    auto Own() const { return std::tie(m_name, m_attribs, m_master); }
};

// The font a style describes, as plain values.
struct SQKDFontAttributes {
    std::wstring face;
    double size = 0.0;
    int flags = 0;
    int fourth = 0;
};

class CQKDStyle : public CQKDObject, public virtual CQKBroadcaster, public IQKStyle {
    QK_DECLARE_RTTI(CQKDStyle);

public:
    explicit CQKDStyle(Context* context) : CQKDObject(context) {}
    static CQKObjectT<ClassID const*>* Create(Context* context) { return new CQKDStyle(context); }

    // The owner, the name, the master and the attributes by identifier.
    using CQKDObject::Serialize;
    void Serialize(CQKArch* archive) override;
    CQKStateUndoObjectData* CreateDataPrototype() const override { return new CQKDStyleProp; }
    // The style's own attributes go with it; its map keeps them for undo.
    void DoDelete() override;
    // Undo and redo may have switched the master: listen to the one now held.
    void OnUndoRedo(EQKUndoObjectEventType type) override;
    // Relays every notification to the style's own listeners.
    QKLong OnNotify(CQKBroadcaster const* source, CQKNotification* n) override;

    // Adds the style, its attributes and its masters below the default style.
    virtual void PreCopyAddStyle(CQKPreCopyObjectList<ClassID const*>& list);
    // A pasted style owns its attributes again.
    virtual void AfterPaste();
    CQKDStyle& operator=(CQKDStyle const& other);

    // IQKStyle.
    void SetName(std::wstring const& name) override;
    std::wstring GetName() const override { return Props().m_name; }
    IQKStyle* GetMasterStyle() const override { return GetMasterStyleIn(); }
    // A master that would make the chain run back to this style is refused.
    void SetMasterStyle(IQKStyle* master) override;
    IQKStyleAttrib* AddAttrib(EQKDStyleAttribID id, ClassID const* record) override;
    void DelAttrib(EQKDStyleAttribID id) override;
    void ClearAttrib() override;
    IQKStyleAttrib* GetAttrib(EQKDStyleAttribID id, bool ownOnly, bool create) override;
    void Assign(IQKStyle* other) override;
    void MergeWith(IQKStyle* other, bool ownOnly, bool overwrite) override;
    CGYPen MakePenByStyle(int colourID, int patternID, int widthID, bool translucent) override;
    CGYBrush MakeBrushByStyle(int foreID, int backID, int patternID, bool translucent,
                              TQKRect<double>* area) override;
    CGYFont MakeFontByStyle(int faceID, int sizeID, int flagsID, int fourthID) override;

    // The lookup everything rests on: (id, false, false) reads the effective
    // attribute, (id, true, false) tests for an own one, (id, true, true)
    // gets an own one to write, made with the inherited one's class.
    CQKDStyleAttrib* GetAttribIn(EQKDStyleAttribID id, bool ownOnly, bool create);
    CQKDStyleAttrib* AddAttribIn(EQKDStyleAttribID id, ClassID const* record);
    // Appends the identifiers of the own attributes, ascending.
    void GetAttribIDArray(std::vector<EQKDStyleAttribID>& ids) const;
    // The style inherited from: the master, or the default style while the
    // master is removed.
    CQKDStyle* GetMasterStyleIn() const;
    // The master as recorded, removed or not.
    CQKDStyle* GetMasterRef() const { return Props().m_master.Get(); }
    // The font the attributes describe; identifiers nothing answers give
    // the drawing library's defaults.
    SQKDFontAttributes GetFontAttributes(int faceID, int sizeID, int flagsID, int fourthID);

    // Listens to the master held now and to no other style.
    void RelinkMaster();
    // The master reference without links or notification (loading, repair).
    void SetMasterProp(CQKDStyle* master);
    // Whether the master chain starting at `start` reaches this style.
    bool IsReachedFrom(CQKDStyle const* start) const;
    // The own attribute map, for the style manager's repairs.
    std::map<EQKDStyleAttribID, CQKDStyleAttribRef> const& GetOwnAttribs() const { return Props().m_attribs; }
    void EraseAttribEntry(EQKDStyleAttribID id);

protected:
    CQKDStyleProp const& Props() const { return Read<CQKDStyleProp>(); }
    void Broadcast();
    // The effective value of an identifier, or the library's default for it.
    GY_COLOR EffectiveColour(int id);
    CQKVariant EffectiveVariant(int id);
    // At most this many steps along a master chain: bounds a walk even
    // over a chain that a damaged store made circular.
    std::size_t ChainLimit() const;
};
