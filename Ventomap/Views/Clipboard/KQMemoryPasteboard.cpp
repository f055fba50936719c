/*
 * Keeps the items in a vector in the order written; a read searches it from the front, so the
 * first of duplicate types wins.
 */
#include "KQMemoryPasteboard.h"

std::vector<std::string> KQMemoryPasteboard::Types() const
{
    std::vector<std::string> types;
    for (auto const& item : m_items)
        types.push_back(item.first);
    return types;
}

std::optional<std::string> KQMemoryPasteboard::Read(std::string const& type)
{
    for (auto const& item : m_items)
        if (item.first == type)
            return item.second;
    return std::nullopt;
}

bool KQMemoryPasteboard::Write(std::vector<SQKPasteboardItem> const& items)
{
    m_items = items;
    // Counts writes, even of identical or no items.
    ++m_changes;
    return true;
}
