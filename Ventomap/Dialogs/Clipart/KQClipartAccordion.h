#pragma once
// The clipart browser's stack of title bars around one scrolling area that
// holds the picture grid, as frames: one bar is expanded at a time; the
// bars up to it sit at the top, the scrolling area fills the space below
// them (60 high at least, pushing the later bars below the stack's edge
// when it must), and the other bars sit at the bottom. Frames are in the
// stack's bounds with y upwards (y 0 the bottom edge), as the layout rules
// are written; the pane that draws the bars turns them over.
//
// Each new bar goes on top and is expanded. Clicking a collapsed bar
// expands it; clicking the expanded bar passes the expansion to the next
// one (the first after the last). Deleting the expanded bar expands the
// bar that takes its place, or the one before when it was the last. A bar
// of a title already present is never added. Expanding tells the owner,
// which shows that collection or folder.

#include <functional>
#include <string>
#include <vector>

class KQClipartAccordion {
public:
    struct Frame {
        double x = 0.0;
        double y = 0.0;
        double width = 0.0;
        double height = 0.0;
        bool operator==(Frame const&) const = default;
    };
    struct Bar {
        std::wstring title;
        bool expanded = false;
        Frame frame;
    };
    static constexpr double kMinScrollHeight = 60.0;

    void SetOwner(std::function<void(std::wstring const& title)> owner) { m_owner = std::move(owner); }
    void SetTabsHeight(double height) { m_tabsHeight = height; }
    double GetTabsHeight() const { return m_tabsHeight; }
    // The stack's size; the bars and the area are laid out again for it.
    void SetBounds(double width, double height);

    // False when a bar of that title is there already: that one is then
    // marked expanded and nothing is laid out again.
    bool AddTab(std::wstring const& title);
    int FindItemByTitle(std::wstring const& title) const;
    // Expands the bar unless it is the expanded one.
    void ExpandItem(int index);
    void ExpandItemAtIndex(int index);
    void TabActionClicked(int index);
    void DeleteItem(int index);
    void DeleteExpandedTab();

    std::vector<Bar> const& GetBars() const { return m_bars; }
    Frame const& GetScrollFrame() const { return m_scroll; }
    int GetExpandedIndex() const { return m_expanded; }
    bool HasExpandedTabs() const { return m_hasExpandedTabs; }

private:
    void CollapseOthers(int index);
    // Steps 1 to 4 of an expansion, without telling the owner.
    void Layout(int index);
    void RepositionItemsAfterDelFromIndex(int removed);

    std::vector<Bar> m_bars;
    Frame m_scroll;
    double m_width = 0.0;
    double m_height = 0.0;
    double m_tabsHeight = 0.0;
    int m_expanded = -1;
    bool m_hasExpandedTabs = false;
    std::function<void(std::wstring const&)> m_owner;
};
