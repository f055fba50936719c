// The editor's service without an editor on screen: a text read back
// unchanged is the RTF it was given, whatever writer made it; a change
// writes our RTF.

#include <gtest/gtest.h>

#include "KQTextViewRichTextService.h"

TEST(KQTextViewRichTextServiceTest, ATextReadBackUnchangedIsTheRtfItWasGiven)
{
    KQTextViewRichTextService service(nullptr, false, false);
    // Another writer's RTF: a colour table and a paragraph mark of its own.
    std::wstring const given =
        L"{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Helvetica;}}{\\colortbl;\\red255\\green0\\blue0;}"
        L"\\pard\\plain\\f0\\fs24\\cf1 Central}";
    service.SetText(given);
    EXPECT_EQ(service.GetText(true), given);
    EXPECT_EQ(service.GetText(false), L"Central");

    service.SetSel(0, -1);
    ASSERT_TRUE(service.SetFontHeight(360));
    std::wstring const changed = service.GetText(true);
    EXPECT_NE(changed, given);
    EXPECT_NE(changed.find(L"\\fs36"), std::wstring::npos) << changed;
    // Plain text given comes back as RTF when RTF is asked for.
    service.SetText(L"Plain");
    EXPECT_TRUE(service.GetText(true).starts_with(L"{\\rtf")) << service.GetText(true);
}
