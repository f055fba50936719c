#pragma once
// Where clipboard data lives: the desktop's clipboard, a drag's data, or
// memory in the tests. Items are a type name (MIME) and its bytes. Reads
// of another program's data are bounded: an owner that does not answer
// fails the read.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using SQKPasteboardItem = std::pair<std::string, std::string>;

class IQKPasteboard {
public:
    virtual ~IQKPasteboard() = default;

    // The offered types, in the owner's order.
    virtual std::vector<std::string> Types() const = 0;
    // The bytes of one type; none when it is not offered or did not come.
    virtual std::optional<std::string> Read(std::string const& type) = 0;
    // Replaces everything offered by these items (none: empties it); true
    // when the pasteboard took them.
    virtual bool Write(std::vector<SQKPasteboardItem> const& items) = 0;
    // Grows whenever the content is replaced, by us or by another program.
    virtual std::int64_t ChangeCount() const = 0;
};
