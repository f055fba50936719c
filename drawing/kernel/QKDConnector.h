#pragma once
// A drawing that joins two others, its source and its destination. It
// keeps a reference to each end (undoable) and listens to both, so that it
// hears when they move; it owns neither. Kinds of connector draw
// themselves; a plain connector read from a store draws nothing.

#include <tuple>

#include "QKDConnectorFields.h"
#include "QKDDrawing.h"
#include "QKDSharedFields.h"

// The ends lie in a block the record's copies share (QKDConnectorFields.h).
class CQKDConnectorProp : public TQKDPropT<CQKDConnectorProp, CQKDDrawingProp> {
public:
    TQKDSharedFields<CQKDConnectorFields> m_ends;

    auto Own() const { return std::tie(m_ends); }
};

class CQKDConnector : public CQKDDrawing {
    QK_DECLARE_RTTI(CQKDConnector);

public:
    explicit CQKDConnector(Context* context) : CQKDDrawing(context) {}
    static CQKObjectT<ClassID const*>* Create(Context* context) { return new CQKDConnector(context); }

    CQKStateUndoObjectData* CreateDataPrototype() const override { return new CQKDConnectorProp; }
    // The drawing, then the source's and the destination's object IDs.
    using CQKDDrawing::Serialize;
    void Serialize(CQKArch* archive) override;
    // Stops listening to both ends; the record keeps them for undo.
    void DoDelete() override;
    // Listens to the ends the restored record names, and to no others.
    void OnUndoRedo(EQKUndoObjectEventType type) override;
    void RestoreSerializedData(CQKDStateManager* stateManager) override;
    void DrawSelf(IGYGraphics* /*graphics*/) override {}

    virtual CQKDConnector& operator=(CQKDConnector const& other);
    // Sets the cursor and both ends (null for none) and listens to the new
    // ends only.
    void InitConnector(CQKDDrawing* source, CQKDDrawing* destination, QKULong cursor);
    virtual void Connect(CQKDDrawing* source, CQKDDrawing* destination);
    virtual void SetSource(CQKDDrawing* drawing);
    virtual void SetDestination(CQKDDrawing* drawing);
    virtual CQKDDrawing* GetSource() const { return Ends().m_source.Get(); }
    virtual CQKDDrawing* GetDestination() const { return Ends().m_destination.Get(); }

private:
    CQKDConnectorFields const& Ends() const { return Read<CQKDConnectorProp>().m_ends.Get(); }
    // The ends for a change (copied first when an older version shares
    // them); null when the record cannot be written.
    CQKDConnectorFields* ChangeEnds();
    void Leave(CQKDDrawing* end);
    void Join(CQKDDrawing* end);
    // Leaves every drawing it listens to that is not an end, a parent or
    // a child, then listens to both ends.
    void RelinkEnds();
};
