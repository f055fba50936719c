#pragma once
// A drop's data as a pasteboard to read: the types the source offers, each
// read within the owner-answer limit. Nothing can be written to it.

#include <gdkmm/drop.h>

#include "IQKPasteboard.h"

class KQDropPasteboard : public IQKPasteboard {
public:
    explicit KQDropPasteboard(Glib::RefPtr<Gdk::Drop> drop) : m_drop(std::move(drop)) {}

    std::vector<std::string> Types() const override;
    std::optional<std::string> Read(std::string const& type) override;
    bool Write(std::vector<SQKPasteboardItem> const&) override { return false; }
    std::int64_t ChangeCount() const override { return 0; }

private:
    Glib::RefPtr<Gdk::Drop> m_drop;
};
