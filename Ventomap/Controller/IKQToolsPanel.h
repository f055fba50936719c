#pragma once
// The tools palette as the document window keeps it in step: its tool
// buttons carry the draw manager's interaction states as tags, and its
// freehand and floating buttons show those modes.

class IKQToolsPanel {
public:
    virtual ~IKQToolsPanel() = default;
    virtual void ChangeFreehandMode(bool on) = 0;
    virtual void ChangeFloatingMode(bool on) = 0;
    // The state being left: its button goes out.
    virtual void ResetToolbar(int state) = 0;
    // The state entered: its button lights.
    virtual void UpdateToolbar(int state) = 0;
    // A page became active, or its sticky mode changed: automatic
    // placement (true) or free placement (false) is on.
    virtual void ChangePlacementMode(bool /*automatic*/) {}
};
