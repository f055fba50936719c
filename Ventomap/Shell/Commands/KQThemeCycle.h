#pragma once
// The Map Theme button and menu of a document window: the tag of the
// theme applied last (45000 plus its index in the application's theme
// list), which the button's next press advances past the end back to the
// first; the name a saved theme file shows in the menu; and whether a
// theme was saved into the user's themes folder, which is compared
// exactly (Linux file names differ by case).

#include <string>

class KQThemeCycle {
public:
    static constexpr int kFirstTag = 45000;

    int LastTag() const { return m_lastTag; }
    // The button's press: the tag to apply, or 0 without a theme. The
    // counter moves even when that theme then fails to load, so the next
    // press skips it.
    int Next(std::size_t themes);
    // A theme applied from the menu.
    void Applied(int tag) { m_lastTag = tag; }

    // "/a/b/Sunny.zvsp" gives "Sunny"; a name without "." stays whole.
    static std::wstring DisplayName(std::wstring const& path);
    // The folder of a path, with its final "/".
    static std::wstring FolderOf(std::wstring const& path);
    // Both folders end with "/" (one is added when missing) and are equal
    // byte for byte.
    static bool SameFolder(std::wstring const& a, std::wstring const& b);

private:
    int m_lastTag = kFirstTag;
};
