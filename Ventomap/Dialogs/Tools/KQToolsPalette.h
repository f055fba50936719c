#pragma once
// The tools palette without its window: twelve group buttons in two groups
// (the placement pair, the ten tools), the planner button, their frames,
// pictures, commands and tips as one table, and the lights that follow the
// draw kernel's interaction states and modes as the document window's
// listener reports them. A press only sends its command; the palette never
// changes the map itself.

#include <array>
#include <string>

#include "IKQToolsPanel.h"
#include "KQControlGroup.h"
#include "KQGroupMember.h"
#include "ToolsStrings.h"

class KQToolsPalette : public IKQToolsPanel {
public:
    // Fixed: also its smallest and largest size.
    static constexpr int kWidth = 81;
    static constexpr int kHeight = 284;

    enum Button {
        eAutoPlacement,
        eFreePlacement,
        eZoomBox,
        eRelation,
        eSpline,
        eLine,
        eRect,
        eEllipse,
        eFreehand,
        eFloating,
        eSelect,
        eScrollHand,
        eButtonCount,
        // The wide planner button, in no group.
        eOpenInProject = eButtonCount,
        eControlCount,
    };
    struct Control {
        // x, y, width, height from the window's top left.
        int x, y, width, height;
        char const* image;
        char const* alternateImage;
        // The command the press sends (kq_command).
        int command;
        EToolsString tip;
    };
    static Control const& ControlAt(int control);
    // The draw kernel's interaction states that light a tool button.
    static constexpr int kSelecting = 4;
    static constexpr int kHandScroll = 7;
    static constexpr int kZoomBoxState = 8;
    static constexpr int kLineTo = 10;
    static constexpr int kEllipseTo = 11;
    static constexpr int kRectTo = 12;
    static constexpr int kSplineTo = 13;
    static constexpr int kPrepareRelation = 15;
    static constexpr int kProcessRelation = 16;

    using Members = std::array<KQGroupMember*, eButtonCount>;

    // With buttons of its own, or with the window's (not owned; they
    // outlive the palette).
    KQToolsPalette();
    explicit KQToolsPalette(Members const& members);
    KQToolsPalette(KQToolsPalette const&) = delete;
    KQToolsPalette& operator=(KQToolsPalette const&) = delete;

    KQGroupMember& Member(int button) { return *m_buttons[static_cast<std::size_t>(button)]; }
    bool IsLit(int button) const { return m_buttons[static_cast<std::size_t>(button)]->IsActive(); }

    // A press on a control lights its button (a press on a lit one keeps
    // it lit) and answers the command to send; 0 for a placement button
    // whose placement is in force already.
    int Press(int control);

    void UpdateToolbar(int state) override;
    void ResetToolbar(int state) override;
    void ChangeFreehandMode(bool on) override;
    void ChangeFloatingMode(bool on) override;
    void ChangePlacementMode(bool automatic) override;

private:
    void Join(Members const& members);
    void Light(int button, bool on);

    std::array<KQGroupMember, eButtonCount> m_own;
    Members m_buttons{};
    KQControlGroup m_placement;
    KQControlGroup m_tools;
    bool m_automatic = true;
};
