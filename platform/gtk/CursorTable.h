#pragma once
// The cursors the framework names by identifier (a small number or four
// ASCII characters packed big-endian, "main" is 0x6D61696E): which are the
// system's arrow and text cursors, which are pictures we draw (by name,
// with their hot spot), and which have none.

#include <cstdint>
#include <optional>
#include <string_view>

namespace platform::gtk {

constexpr std::uint32_t CursorCode(char const (&text)[5])
{
    return (static_cast<std::uint32_t>(static_cast<unsigned char>(text[0])) << 24) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(text[1])) << 16) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(text[2])) << 8) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(text[3]));
}

struct SCursorShape {
    enum class EKind { SystemArrow, SystemText, Drawn };
    EKind kind = EKind::SystemArrow;
    // The picture's name, for drawn cursors.
    std::string_view name;
    int hotX = 0;
    int hotY = 0;
};

// None for an identifier without a cursor (4, or an unknown code).
std::optional<SCursorShape> CursorShapeOf(std::uint32_t id);

}  // namespace platform::gtk
