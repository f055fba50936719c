/*
 * Serves reads and writes of the desktop clipboard, holding a write back in m_pending until an
 * idle callback claims the clipboard with it. While m_pending is set, Types and Read answer from
 * it; afterwards they ask the Gdk clipboard. InstallDesktopClipboard puts a controller over the
 * one process-wide instance, and RemoveDesktopClipboard takes both away.
 */
#include "KQDesktopPasteboard.h"

#include <gdkmm/contentprovider.h>
#include <gdkmm/display.h>
#include <glibmm/main.h>

#include "BoundedRead.h"
#include "CQKClipboardController.h"

KQDesktopPasteboard::KQDesktopPasteboard(Glib::RefPtr<Gdk::Clipboard> clipboard) : m_clipboard(std::move(clipboard))
{
    m_changed = m_clipboard->signal_changed().connect([this] { ++m_changes; });
}

KQDesktopPasteboard::~KQDesktopPasteboard()
{
    m_changed.disconnect();
    // A write still waiting is claimed now: the idle callback holds this object's address and must
    // not run later.
    if (m_pending) {
        m_claim.disconnect();
        Claim();
    }
}

std::unique_ptr<KQDesktopPasteboard> KQDesktopPasteboard::ForDefaultDisplay()
{
    Glib::RefPtr<Gdk::Display> const display = Gdk::Display::get_default();
    if (!display)
        return nullptr;
    return std::make_unique<KQDesktopPasteboard>(display->get_clipboard());
}

std::vector<std::string> KQDesktopPasteboard::Types() const
{
    std::vector<std::string> types;
    if (m_pending) {
        for (auto const& item : *m_pending)
            types.push_back(item.first);
        return types;
    }
    if (auto const formats = m_clipboard->get_formats())
        for (Glib::ustring const& type : formats->get_mime_types())
            types.push_back(type);
    return types;
}

std::optional<std::string> KQDesktopPasteboard::Read(std::string const& type)
{
    if (m_pending) {
        for (auto const& item : *m_pending)
            if (item.first == type)
                return item.second;
        return std::nullopt;
    }
    return platform::gtk::ReadClipboard(m_clipboard, type);
}

bool KQDesktopPasteboard::Write(std::vector<SQKPasteboardItem> const& items)
{
    // Counted at once, so the change shows before the claim; the changed signal that follows the
    // claim counts again.
    ++m_changes;
    // A later write in the same event replaces the earlier one, and the idle callback already
    // connected claims the last.
    m_pending = items;
    if (!m_claim.connected())
        m_claim = Glib::signal_idle().connect([this] {
            Claim();
            return false;
        });
    return true;
}

void KQDesktopPasteboard::Claim()
{
    std::vector<SQKPasteboardItem> const items = m_pending.value_or(std::vector<SQKPasteboardItem>());
    // Cleared before set_content, so that whatever runs on the change reads the clipboard itself.
    m_pending.reset();
    if (items.empty()) {
        // A null provider clears the clipboard.
        m_clipboard->set_content(Glib::RefPtr<Gdk::ContentProvider const>());
        return;
    }
    std::vector<Glib::RefPtr<Gdk::ContentProvider>> providers;
    for (auto const& [type, bytes] : items)
        providers.push_back(Gdk::ContentProvider::create(type, Glib::Bytes::create(bytes.data(), bytes.size())));
    m_clipboard->set_content(Gdk::ContentProvider::create(providers));
}

namespace kq_desktop_pasteboard {

std::unique_ptr<KQDesktopPasteboard>& Desktop()
{
    static std::unique_ptr<KQDesktopPasteboard> pasteboard;
    return pasteboard;
}

}  // namespace kq_desktop_pasteboard

void InstallDesktopClipboard()
{
    auto& desktop = kq_desktop_pasteboard::Desktop();
    desktop = KQDesktopPasteboard::ForDefaultDisplay();
    if (desktop)
        IQKClipboardController::InstallClipboardController(std::make_unique<CQKClipboardController>(*desktop));
}

void RemoveDesktopClipboard()
{
    // The controller was built over the pasteboard, so it goes first.
    IQKClipboardController::InstallClipboardController(nullptr);
    kq_desktop_pasteboard::Desktop().reset();
}
