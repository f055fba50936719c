#pragma once
// A named set of typed attributes keyed by attribute ID, inheriting what it
// lacks from its master style. A style listens to its master and passes its
// changes on, so rows and cells that use a style hear of changes anywhere
// up its chain. Master chains never loop: a master that would close a loop
// is refused.

#include <vector>

#include "CGYBrush.h"
#include "CGYPen.h"
#include "CQKGridControlObject.h"
#include "CQKGridControlStyleProp.h"
#include "CQKPreCopyObjectList.h"
#include "IQKStyle.h"
#include "QKGridStyleRegistry.h"
#include "CGYFont.h"
#include "SQKGridFontValues.h"

class CQKVariant;
class GY_COLOR;

class CQKGridControlStyle : public CQKGridControlObject, public IQKStyle {
    QK_DECLARE_RTTI(CQKGridControlStyle);

public:
    explicit CQKGridControlStyle(CQKContextT<ClassID const*>* context);
    ~CQKGridControlStyle() override;

    void Serialize(CQKArch* archive) override;
    CQKStateUndoObjectData* CreateDataPrototype() const override { return new CQKGridControlStyleProp; }
    QKLong OnNotify(CQKBroadcaster const* source, CQKNotification* n) override;
    void DoDelete() override;
    void OnUndoRedo(EQKUndoObjectEventType type) override;

    // The style, its own attributes and its master chain up to (without)
    // the default style.
    void PreCopyAddStyle(CQKPreCopyObjectList<ClassID const*>& list);
    // Name, master and a copy of every own attribute; refused (nothing
    // changes) when it would make this style its own ancestor.
    CQKGridControlStyle& operator=(CQKGridControlStyle const& other);

    void SetName(std::wstring const& name) override;
    std::wstring GetName() const override;
    IQKStyle* GetMasterStyle() const override;
    // False when the master would lead back to this style.
    void SetMasterStyle(IQKStyle* master) override;
    IQKStyleAttrib* AddAttrib(EQKDStyleAttribID id, ClassID const* record) override;
    void DelAttrib(EQKDStyleAttribID id) override;
    void ClearAttrib() override;
    IQKStyleAttrib* GetAttrib(EQKDStyleAttribID id, bool ownOnly, bool create) override;
    void Assign(IQKStyle* other) override;
    void MergeWith(IQKStyle* other, bool ownOnly, bool overwrite) override;
    CGYPen MakePenByStyle(int colourID, int patternID, int widthID, bool translucent) override;
    CGYBrush MakeBrushByStyle(int foreID, int backID, int patternID, bool translucent, TQKRect<double>* area) override;
    CGYFont MakeFontByStyle(int faceID, int sizeID, int flagsID, int fourthID) override;

    CQKGridControlStyleAttrib* AddAttribIn(EQKDStyleAttribID id, ClassID const* record);
    CQKGridControlStyleAttrib* GetAttribIn(EQKDStyleAttribID id, bool ownOnly, bool create);
    template <class T>
    T* GetAttribT(EQKDStyleAttribID id, bool ownOnly, bool create)
    {
        return dynamic_cast<T*>(GetAttribIn(id, ownOnly, create));
    }

    CQKGridControlStyle* GetMaster() const;
    CQKGridControlStyleProp::AttribMap const& GetAttributes() const { return Read<CQKGridControlStyleProp>().attributes; }
    // Whether `style` is this one or stands on its master chain.
    bool HasInChain(CQKGridControlStyle const* style) const;

    // The values pens, brushes and fonts are made of: looked up through the
    // master chain, then in the grid's default style, then the default
    // attribute table, so a damaged style never leaves them without one.
    GY_COLOR ResolveColor(int id);
    CQKVariant ResolveVariant(int id);
    SQKGridFontValues MakeFontValuesByStyle(int faceID, int sizeID, int flagsID, int fourthID);

    // After a load: forget entries whose attribute was not read, point a
    // master that closes a loop at the default style, and listen to the
    // master again.
    void RepairAfterLoading(CQKGridControlStyle* defaultStyle);

protected:
    // Grid styles that read their stored attributes in place of those they
    // were initialised with (the default and current styles).
    virtual bool ClearsBeforeReading() const { return false; }

private:
    void Copy(CQKGridControlStyle const& other);
    void Listen(CQKGridControlStyle* master, bool on);
    void NotifyChanged();
    CQKGridControlStyle* GetDefaultStyleOfGrid() const;

    // Where the style is known while it lives (its kernel's context).
    QKGridStyleRegistry* m_registry = nullptr;
};
