#pragma once
// The desktop's clipboard as a pasteboard: what we put is offered to every
// program; what another program offers is read within the owner-answer
// limit. The change count grows with every change of owner or content.
//
// What one event writes (emptied on opening, then each put) is claimed
// once, when the event is over: the X11 backend takes two claims with the
// same event time for a lost ownership and stops answering other programs.
// Until then the writes are answered from here.

#include <gdkmm/clipboard.h>

#include <memory>

#include "IQKPasteboard.h"

class KQDesktopPasteboard : public IQKPasteboard {
public:
    explicit KQDesktopPasteboard(Glib::RefPtr<Gdk::Clipboard> clipboard);
    ~KQDesktopPasteboard() override;
    KQDesktopPasteboard(KQDesktopPasteboard const&) = delete;
    KQDesktopPasteboard& operator=(KQDesktopPasteboard const&) = delete;

    // Over the default display's clipboard.
    static std::unique_ptr<KQDesktopPasteboard> ForDefaultDisplay();

    std::vector<std::string> Types() const override;
    std::optional<std::string> Read(std::string const& type) override;
    bool Write(std::vector<SQKPasteboardItem> const& items) override;
    std::int64_t ChangeCount() const override { return m_changes; }

private:
    void Claim();

    Glib::RefPtr<Gdk::Clipboard> m_clipboard;
    std::optional<std::vector<SQKPasteboardItem>> m_pending;
    sigc::connection m_claim;
    sigc::connection m_changed;
    std::int64_t m_changes = 0;
};

// The process-wide clipboard controller over the desktop's clipboard:
// installed when the toolkit starts, removed before it ends.
void InstallDesktopClipboard();
void RemoveDesktopClipboard();
