// Writes the seeds of the text layout fuzz target: topic-like texts in the
// target's form (a flags byte, a font byte, then 4 bytes a wide element),
// with pairs, lone halves, elements above 0xFFFF, right-to-left and
// combining characters, line feeds and tabs.
// Usage: TextLayoutSeeds FOLDER

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

bool WriteSeed(std::string const& path, std::uint8_t flags, std::uint8_t font, std::wstring const& text)
{
    std::ofstream out(path, std::ios::binary);
    out.put(static_cast<char>(flags));
    out.put(static_cast<char>(font));
    for (wchar_t c : text) {
        auto const value = static_cast<std::uint32_t>(c);
        for (int shift = 0; shift < 32; shift += 8)
            out.put(static_cast<char>(value >> shift & 0xFF));
    }
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    std::string const folder = argv[1];
    struct Seed {
        char const* name;
        std::uint8_t flags, font;
        std::wstring text;
    };
    Seed const seeds[] = {
        {"plain", 0x00, 0x60, L"Project plan for Q3"},
        {"centred-wrapped", 0x04, 0x61, L"Risks and issues of the launch review meeting"},
        {"right-to-left", 0x01, 0x72, L"\x05E9\x05DC\x05D5\x05DD world"},
        {"vertical-bottom", 0x0A, 0x53, L"Vertical"},
        {"pairs", 0x00, 0x40, std::wstring{L'a', wchar_t(0xD834), wchar_t(0xDD1E), L'b'}},
        {"lone-halves", 0x00, 0x41, std::wstring{wchar_t(0xDD1E), L'x', wchar_t(0xD834)}},
        {"above-plane", 0x00, 0x42, std::wstring{L'a', wchar_t(0x1D11E), wchar_t(0x110000), wchar_t(-1)}},
        {"combining", 0x05, 0x44, L"e\x0301\x0302 Re\x0301sume\x0301"},
        {"lines-and-tabs", 0x08, 0x30, L"one\ntwo\tthree\r\nfour\x2028" L"five"},
        {"missing-glyphs", 0x00, 0x20, L"\x2603\x4E2D\x6587"},
    };
    for (Seed const& seed : seeds)
        if (!WriteSeed(folder + "/" + seed.name, seed.flags, seed.font, seed.text)) {
            std::fprintf(stderr, "cannot write %s\n", seed.name);
            return 1;
        }
    return 0;
}
