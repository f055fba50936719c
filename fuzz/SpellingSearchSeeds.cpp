// Seeds of SpellingSearchFuzz: names and notes as UTF-16 units (little
// endian), with accents, a character beyond U+FFFF, an unpaired surrogate
// and several paragraphs.

#include <cstdio>
#include <fstream>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: SpellingSearchSeeds FOLDER\n");
        return 2;
    }
    std::u16string const texts[] = {
        u"Helo wrld",
        u"Caf\u00E9 cr\u00E8me Helo",
        u"\xD83D\xDE00 Plan, Alpha. don't 3rd x86",
        u"One\nTwo\rThree\u2029Four\u2028Five",
        u"\xDE00Helo \xD800",
    };
    int n = 0;
    for (std::u16string const& text : texts) {
        std::ofstream out(std::string(argv[1]) + "/seed-" + std::to_string(n++), std::ios::binary);
        for (char16_t unit : text)
            out.put(static_cast<char>(unit & 0xFF)).put(static_cast<char>(unit >> 8));
    }
    return 0;
}
