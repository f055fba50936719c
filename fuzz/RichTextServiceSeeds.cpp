// Writes the seeds of the rich-text service's fuzz target into the folder
// named on the command line: texts the service itself wrote after styling
// parts of them, each behind the target's three control bytes, as bytes
// and as UTF-16LE units behind a byte-order mark.

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "CQKRichTextService.h"
#include "Utf16Text.h"

namespace {

struct RichTextSeed {
    std::wstring text;
    int from, to, style;
    unsigned long colour;
    int align;
};

std::vector<RichTextSeed> const kRichTextSeeds = {
    {L"", 0, -1, 1, 0x0000FF, 0},
    {L"Central topic", 0, 7, 1, 0x0000FF, 2},
    {L"Plan {phase 1}\\review\nCaf\u00E9 \u4F60\u597D \U0001F600\tdone\u2028next", 3, 20, 6, 0x336699, 3},
    {L"Gather the requirements of every team, weigh the costs against the plan", 10, 30, 12, 0x00FFFF, 1},
    {L"a\xD800 lone\xDC00 halves", 1, 5, 15, 0x102030, 0},
};

bool WriteRichTextSeed(std::string const& path, std::string const& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    if (out.flush())
        return true;
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s SEED_FOLDER\n", argv[0]);
        return 2;
    }
    for (std::size_t i = 0; i < kRichTextSeeds.size(); ++i) {
        RichTextSeed const& seed = kRichTextSeeds[i];
        CQKRichTextService service(nullptr, true, false);
        service.SetText(seed.text);
        service.SetSel(seed.from, seed.to);
        service.SetFontStyle(seed.style);
        service.SetFontColor(seed.colour);
        service.SetAlign(seed.align);
        std::u16string const rtf = platform::text::WideToUtf16(service.GetText(true));
        std::string const control{static_cast<char>(i * 0x29 & 0xFF), static_cast<char>(seed.from),
                                  static_cast<char>(seed.to)};
        std::string utf16 = control + "\xFF\xFE";
        for (char16_t c : rtf)
            utf16 += {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
        std::string const path = std::string(argv[1]) + "/seed-" + std::to_string(i);
        // Our writer writes 7-bit text only.
        if (!WriteRichTextSeed(path + ".rtf", control + std::string(rtf.begin(), rtf.end())) ||
            !WriteRichTextSeed(path + "-utf16.rtf", utf16))
            return 1;
    }
    return 0;
}
