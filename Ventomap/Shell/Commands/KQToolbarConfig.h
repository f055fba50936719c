#pragma once
// Which toolbar items a document window shows, in which order: the
// default set until the user customises it, then the user's arrangement,
// kept in the preferences ("Preferences" block, key "VozuDevFrameToolBar",
// the identifiers joined by ",") so that every window and every later run
// shows it. Identifiers this program does not know are dropped when read,
// and an item shows once; the gaps (separator, space, flexible space) may
// repeat.

#include <string>
#include <string_view>
#include <vector>

class KQToolbarConfig {
public:
    static constexpr wchar_t const* kPreferenceKey = L"VozuDevFrameToolBar";

    // The default set.
    KQToolbarConfig();

    std::vector<std::string> const& Items() const { return m_items; }
    bool Contains(std::string_view identifier) const;
    bool IsDefault() const;

    // Appends an allowed item; an item already shown (not a gap) or an
    // unknown one changes nothing. True when added.
    bool Add(std::string_view identifier);
    void RemoveAt(std::size_t index);
    // Moves the item at the index one place (-1 left, +1 right).
    void Move(std::size_t index, int step);
    void Reset();

    std::wstring Serialize() const;
    // The arrangement written; an empty text is an empty toolbar.
    static KQToolbarConfig Parse(std::wstring const& text);

    // The preferences' arrangement, else the default set.
    static KQToolbarConfig Load();
    // False when the preferences could not take it.
    bool Store() const;

private:
    std::vector<std::string> m_items;
};
