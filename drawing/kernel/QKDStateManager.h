#pragma once
// The interaction state machine of one draw manager: the current state,
// the state objects (made on first use, kept until the manager goes), the
// active zone under the pointer and what one gesture remembers across
// states. Listeners hear a notification before and after each change of
// state. The manager listens to the drawing of its active zone, so the
// deletion of that drawing returns it to Nothing.

#include <map>
#include <memory>

#include "CQKResponder.h"
#include "QKDHitShapeDrawing.h"
#include "QKDState.h"

class CQKDActiveZone;
class CQKDDrawManager;
class CQKDDrawing;

class CQKDStateManager : public CQKResponder {
public:
    explicit CQKDStateManager(CQKDDrawManager* drawManager);
    ~CQKDStateManager() override;
    CQKDStateManager(CQKDStateManager const&) = delete;
    CQKDStateManager& operator=(CQKDStateManager const&) = delete;

    // The object of the current state, made with its strategy when the
    // table has none; never null.
    virtual CQKDState* GetState();
    // Switches (finalising the old, initialising the new, between the two
    // notifications); in every case the cursor follows the current state.
    virtual void SetState(TQKDState state);
    virtual void SetActiveZone(CQKDActiveZone* zone);
    QKLong OnNotify(CQKBroadcaster const* source, CQKNotification* n) override;

    TQKDState GetStateNumber() const { return m_current; }
    // The number the table holds the object under, -1 for none.
    int GetStateID(CQKDState const* state) const;
    CQKDDrawManager* GetDrawManager() const { return m_drawManager; }
    CQKDActiveZone* GetActiveZone() const { return m_activeZone; }
    // Forgets the active zone without telling its drawing: for a zone that
    // is about to be destroyed.
    void DropActiveZone();

    // Set by a press on free space with Control: the rubber band adds to
    // the selection.
    int GetAdditiveSelection() const { return m_additiveSelection; }
    void SetAdditiveSelection(int additive) { m_additiveSelection = additive; }

    // The gesture's memory: the point of the last left press, the drawing
    // that press selected in place of the selection, the edit points of
    // the shape drawing it hit.
    TQKPoint<double> GetPressPoint() const { return m_pressPoint; }
    void SetPressPoint(TQKPoint<double> const& point) { m_pressPoint = point; }
    CQKDDrawing* GetLastSelDrawing() const { return m_lastSelDrawing; }
    void SetLastSelDrawing(CQKDDrawing* drawing) { m_lastSelDrawing = drawing; }
    CQKDHitShapeDrawing* GetHitShapeDrawing() const { return m_hitShape.get(); }
    void SetHitShapeDrawing(std::unique_ptr<CQKDHitShapeDrawing> hit) { m_hitShape = std::move(hit); }

protected:
    // A new object of the state's class (numbers outside the table make
    // an idle state), without its strategy.
    virtual std::unique_ptr<CQKDState> CreateStateObject(TQKDState state);

private:
    void Announce(int kind, CQKDState* state);

    std::map<TQKDState, std::unique_ptr<CQKDState>> m_states;
    TQKDState m_current = kQKDStateNothing;
    CQKDDrawManager* m_drawManager;
    CQKDActiveZone* m_activeZone = nullptr;
    int m_additiveSelection = 0;
    TQKPoint<double> m_pressPoint{0.0, 0.0};
    CQKDDrawing* m_lastSelDrawing = nullptr;
    std::unique_ptr<CQKDHitShapeDrawing> m_hitShape;
    // Set while a switch runs: a deletion heard then only drops the zone.
    bool m_switching = false;
};
