#pragma once
// The page's draw manager (and its controller, for relations) as the
// window's tool modes drive it.

#include "IKQToolTarget.h"

class CKQVozuDevDrawManager;

class KQPageToolTarget : public IKQToolTarget {
public:
    explicit KQPageToolTarget(CKQVozuDevDrawManager& map) : m_map(map) {}

    void SetDrawingTool(int tool) override;
    int GetDrawingTool() const override;
    void ResetDrawingTool() override;
    void UpdateAllSelectedShapeDrawings() override;
    bool GetFreehandMode() const override;
    void SetFreehandMode(bool on) override;
    bool GetFloatingMode() const override;
    void SetFloatingMode(bool on) override;
    void EnableHandScroll(bool on) override;
    void EnableZoomBox(bool on) override;
    int GetStateNumber() const override;
    void StartRelation() override;
    bool IsProcessRelation() const override;

private:
    CKQVozuDevDrawManager& m_map;
};
