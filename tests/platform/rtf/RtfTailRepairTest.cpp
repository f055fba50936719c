#include "RtfTailRepair.h"

#include <gtest/gtest.h>

#include <string>

using platform::rtf::RtfTailRepair;

TEST(RtfTailRepair, EndsOnlyTheExactForeignTailAtItsBrace)
{
    struct Case {
        std::u16string text;
        std::u16string repaired;
    };
    const Case cases[] = {
        {u"{\\rtf1\\ansi x\\par\r\n}\r\n", u"{\\rtf1\\ansi x}"},
        {u"{\\rtf1\\ansi\\par\r\n}\r\n", u"{\\rtf1\\ansi}"},
        // our own header and the Mac writer's
        {u"{\\rtf1\\mac x\\par\r\n}\r\n", u"{\\rtf1\\mac x\\par\r\n}\r\n"},
        // 10 characters or fewer
        {u"a\\par\r\n}\r\n", u"a\\par\r\n}\r\n"},
        {u"\\par\r\n}\r\n", u"\\par\r\n}\r\n"},
        // "\par" nine from the end with another tail keeps its text and brace
        {u"{\\rtf1\\ansi x\\par abc}", u"{\\rtf1\\ansi x\\par abc}"},
        {u"{\\rtf1\\ansi x\\par\r\n}\n\r", u"{\\rtf1\\ansi x\\par\r\n}\n\r"},
        {u"{\\rtf1\\ansi x\\par\n}\n", u"{\\rtf1\\ansi x\\par\n}\n"},
    };
    for (const Case& c : cases) {
        std::u16string text = c.text;
        EXPECT_EQ(RtfTailRepair::Repair(text), c.text != c.repaired);
        EXPECT_EQ(text, c.repaired);
    }

    std::wstring wide = L"{\\rtf1\\ansi x\\par\r\n}\r\n";  // the model's wide strings
    EXPECT_TRUE(RtfTailRepair::Repair(wide));
    EXPECT_EQ(wide, L"{\\rtf1\\ansi x}");
}
