#include "KQPaletteSet.h"

#include "CKQVozuDevViewController.h"
#include "CQKPreferencesArch.h"
#include "QKTypes.h"

namespace kq_palette_set {

constexpr wchar_t const* kPreferences = L"Preferences";

}  // namespace kq_palette_set

void KQPaletteSet::LoadFlags()
{
    CQKPreferencesArch archive(CQKArch::smLoad);
    bool const opened = archive.OpenBlock(kq_palette_set::kPreferences);
    for (KQPalette& palette : m_palettes) {
        QKLong value = 0;
        palette.SetVisible(opened && archive.ReadValue(palette.PreferenceKey(), value) && value != 0);
    }
}

void KQPaletteSet::StoreFlags() const
{
    CQKPreferencesArch archive(CQKArch::smStore);
    if (!archive.OpenBlock(kq_palette_set::kPreferences))
        return;
    for (KQPalette const& palette : m_palettes)
        archive.WriteValue(palette.PreferenceKey(), static_cast<QKLong>(palette.IsVisible() ? 1 : 0));
}

bool KQPaletteSet::EndFirstUpdate()
{
    m_inFirstUpdate = false;
    bool const replay = m_mainCameInUpdate;
    m_mainCameInUpdate = false;
    return replay;
}

bool KQPaletteSet::BecomeMain(SKQMainWindowFacts const& window)
{
    if (m_inFirstUpdate) {
        m_mainCameInUpdate = true;
        return false;
    }
    Bind(window.page);
    if (!window.isMain)
        return true;
    for (KQPalette& palette : m_palettes) {
        if (window.hasSheet)
            palette.Close();
        else if (palette.IsVisible() && !window.brainstorm)
            palette.Show();
    }
    return true;
}

void KQPaletteSet::SheetBegins(bool isMain)
{
    if (!isMain)
        return;
    // Closing a window may pass through its close button's handling: the
    // flags read before are written back after.
    std::array<bool, 3> flags{};
    for (std::size_t n = 0; n < m_palettes.size(); ++n)
        flags[n] = m_palettes[n].IsVisible();
    for (KQPalette& palette : m_palettes)
        palette.Close();
    for (std::size_t n = 0; n < m_palettes.size(); ++n)
        m_palettes[n].SetVisible(flags[n]);
}

void KQPaletteSet::SheetEnds(bool isMain, bool brainstorm)
{
    if (!isMain || brainstorm)
        return;
    for (KQPalette& palette : m_palettes)
        if (palette.IsVisible())
            palette.Show();
}

void KQPaletteSet::Unbind(CKQVozuDevViewController const* page)
{
    if (page != nullptr && m_page == page)
        m_page = nullptr;
}

void KQPaletteSet::Bind(CKQVozuDevViewController* page)
{
    m_page = page;
    if (page == nullptr)
        return;
    page->DoChangeSelection(false);
    m_tools.ChangePlacementMode(page->OnUpdateStickyMode());
}
