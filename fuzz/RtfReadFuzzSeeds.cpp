// Writes the seeds of the RTF reading fuzz target into the folder named on
// the command line: texts our own writer made, one file each, so that the
// fuzzer starts from the dialect the model stores and mutates from there,
// plus one text in a word processor's dialect (tables, a generator, a
// field) and our own writing as UTF-16LE units behind a byte-order mark.

#include "RtfWriter.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

using namespace platform::text;

namespace {

CharacterAttributes Attributes(std::u16string font, int halfPoints, bool bold, bool italic,
                               std::optional<RgbColor> foreground, std::optional<RgbColor> background)
{
    CharacterAttributes attributes;
    attributes.fontName = std::move(font);
    attributes.halfPoints = halfPoints;
    attributes.bold = bold;
    attributes.italic = italic;
    attributes.underline = italic;
    attributes.strikethrough = bold && italic;
    attributes.foreground = foreground;
    attributes.background = background;
    return attributes;
}

CharacterAttributes Raised(int halfPoints)
{
    CharacterAttributes attributes;
    attributes.baselineHalfPoints = halfPoints;
    return attributes;
}

CharacterAttributes Spaced(int twips)
{
    CharacterAttributes attributes;
    attributes.spacingTwips = twips;
    attributes.kerning = false;
    return attributes;
}

CharacterAttributes Ligatured(int use)
{
    CharacterAttributes attributes;
    attributes.ligatures = static_cast<CharacterAttributes::Ligatures>(use);
    return attributes;
}

std::vector<AttributedText> SeedTexts()
{
    return {
        AttributedText(),
        AttributedText(PlatformString(u"Central topic")),
        AttributedText(PlatformString(u"Plan {phase 1}\\review\nCaf\u00E9 \u4F60\u597D \U0001F600\tdone\u2028next\n"),
                       {{5, Attributes(u"Helvetica", 24, false, false, std::nullopt, std::nullopt)},
                        {16, Attributes(u"Monaco", 36, true, false, 0x0000FF, std::nullopt)},
                        {30, Attributes(u"Times New Roman", 20, false, true, 0x102030, 0xFFFFFF)}},
                       {TextAlignment::Center, TextAlignment::Justified, TextAlignment::Right}),
        AttributedText(PlatformString(u"\r\x01;Note"),
                       {{7, Attributes(u"We{ird};\\Name", 1, true, true, 0, 0)}}, {}),
        // The baseline, the spacing, kerning off and the ligature table.
        AttributedText(PlatformString(u"x2 wide fi ffl"), {{1, Raised(0)}, {1, Raised(8)}, {6, Spaced(-30)}, {3, Ligatured(0)},
                                                         {3, Ligatured(2)}},
                       {}),
    };
}

// A word processor's text: the destinations our writer never writes.
constexpr char kForeign[] =
    R"({\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0 Helvetica;}}{\colortbl;\red255\green0\blue0;})"
    R"({\*\generator x;}\uc1 A\'e9\u8364?\par B\tab C{\field{\*\fldinst HYPERLINK "x"}{\fldrslt D}}})";

// Pasted text holds characters of every plane as they are, a lone
// surrogate too.
constexpr char16_t kRawUnits[] = u"{\\rtf1\\ansi \u00C9t\u00E9 \u4F60\u597D \U0001F600 \xD800 a\\par b}";

bool WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    if (out.flush()) return true;
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return false;
}

std::string Utf16LeWithMark(const std::u16string& text)
{
    std::string bytes = "\xFF\xFE";
    for (char16_t c : text) bytes += {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
    return bytes;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s SEED_FOLDER\n", argv[0]);
        return 2;
    }
    const std::vector<AttributedText> texts = SeedTexts();
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const std::u16string rtf = platform::rtf::RtfWriter::Write(texts[i]);
        const std::string path = std::string(argv[1]) + "/seed-" + std::to_string(i);
        const std::string bytes(rtf.begin(), rtf.end());  // our writer writes 7-bit text only
        if (!WriteFile(path + ".rtf", bytes) || !WriteFile(path + "-utf16.rtf", Utf16LeWithMark(rtf))) return 1;
    }
    const std::string folder = argv[1];
    return WriteFile(folder + "/foreign.rtf", kForeign) && WriteFile(folder + "/raw-utf16.rtf", Utf16LeWithMark(kRawUnits))
               ? 0
               : 1;
}
