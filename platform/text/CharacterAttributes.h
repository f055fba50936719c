#pragma once
// The character attributes rich text carries per run: what a topic title or a
// note can show and what RTF can say about it.

#include <cstdint>
#include <optional>
#include <string>

namespace platform::text {

// Red in bits 0-7, green in 8-15, blue in 16-23: the system's colour word
// without its alpha.
using RgbColor = std::uint32_t;

struct CharacterAttributes {
    static constexpr std::u16string_view kDefaultFontName = u"Helvetica";
    static constexpr int kDefaultHalfPoints = 24;
    // RTF counts sizes in half points; the range keeps every size a reader
    // can meet inside what a font can be drawn at.
    static constexpr int kMinHalfPoints = 1;
    static constexpr int kMaxHalfPoints = 3276;

    std::u16string fontName{kDefaultFontName};
    int halfPoints = kDefaultHalfPoints;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;
    std::optional<RgbColor> foreground;  // none: the automatic colour (black)
    std::optional<RgbColor> background;  // none: no background
    // The baseline's offset in half points, up positive (superscript,
    // subscript, raised and lowered text).
    int baselineHalfPoints = 0;
    // Space added between characters, in twentieths of a point: loosened
    // above 0, tightened below.
    int spacingTwips = 0;
    // Whether the font's own kerning pairs apply.
    bool kerning = true;
    enum class Ligatures : std::uint8_t { None = 0, Default = 1, All = 2 };
    Ligatures ligatures = Ligatures::Default;

    double PointSize() const { return halfPoints / 2.0; }
    static int ClampHalfPoints(std::int64_t halfPoints);

    friend bool operator==(const CharacterAttributes&, const CharacterAttributes&) = default;
};

}  // namespace platform::text
