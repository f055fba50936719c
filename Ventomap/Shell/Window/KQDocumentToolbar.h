#pragma once
// The toolbar strip under a document window's menu bar, made from the
// toolbar's item table (KQToolbarItems) and the command table: plain
// buttons run their command's action, pop-up items (KQPopUpToolbarItem)
// open their menu when held and otherwise repeat the command last chosen;
// the tool in use, and Auto Numeration while the page numbers its topics,
// show pressed. Every item is made once and kept while the user removes
// and adds it (a pop-up item keeps its remembered command); which show,
// in which order, is the KQToolbarConfig it is arranged by.

#include <gtkmm/box.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "IKQToolFeedback.h"
#include "KQToolbarConfig.h"

class KQPopUpToolbarItem;
struct SKQToolbarItem;

class KQDocumentToolbar : public Gtk::Box, public IKQToolFeedback {
public:
    struct SThemeItem {
        std::wstring title;
        int tag;
    };

    KQDocumentToolbar();
    ~KQDocumentToolbar() override;

    void Arrange(KQToolbarConfig const& config);
    KQToolbarConfig const& Config() const { return m_config; }
    // The Map Theme item's menu: the themes, then the theme commands.
    void SetThemes(std::vector<SThemeItem> const& themes);
    // An item shown pressed or not, beside the tool's (Auto Numeration).
    void SetPressed(std::string const& identifier, bool pressed);
    bool IsPressed(std::string const& identifier) const;
    std::string const& Selected() const { return m_selected; }
    // The map's cursor changes with the tool.
    void SetCursorChanged(std::function<void()> changed) { m_cursorChanged = std::move(changed); }

    // IKQToolFeedback.
    void SelectToolbarItem(std::string_view identifier) override;
    void RememberChoice(std::string_view item, std::string_view image) override;
    void InvalidateCursor() override;

private:
    Gtk::Widget* Make(SKQToolbarItem const& item);
    void Press(Gtk::Widget* widget, bool pressed);

    KQToolbarConfig m_config;
    std::map<std::string, std::unique_ptr<Gtk::Widget>, std::less<>> m_items;
    std::map<std::string, KQPopUpToolbarItem*, std::less<>> m_popUps;
    std::vector<std::unique_ptr<Gtk::Widget>> m_gaps;
    std::vector<Gtk::Widget*> m_shown;
    std::string m_selected;
    std::map<std::string, bool, std::less<>> m_pressed;
    std::function<void()> m_cursorChanged;
};
