#pragma once
// A pasteboard in memory: a drag inside one program, and the tests.

#include "IQKPasteboard.h"

class KQMemoryPasteboard : public IQKPasteboard {
public:
    std::vector<std::string> Types() const override;
    std::optional<std::string> Read(std::string const& type) override;
    bool Write(std::vector<SQKPasteboardItem> const& items) override;
    std::int64_t ChangeCount() const override { return m_changes; }

private:
    std::vector<SQKPasteboardItem> m_items;
    std::int64_t m_changes = 0;
};
