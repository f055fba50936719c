/*
 * Checks the option records behind the HTML, picture and outline exports by themselves, without an
 * application, a controller or a window. Each test makes its own records, reads the defaults, then
 * changes values through fields or setters and reads them back. The picture and outline fields
 * carry a state beside their value, and the setters' state argument decides what that state
 * becomes. The derived answers, such as the file type, the extension and the indent text, are
 * computed from the current values, so the tests set the inputs first and ask afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CKQHtmlExportDlgData.h"
#include "CKQImExportDlgData.h"
#include "CKQOutlineExportDlgData.h"

TEST(ExportOptions, HtmlRecordsStartWithTheirDefaultsAndStayApart)
{
    // Two records are made so that the later changes to one can show that the other does not share
    // its storage.
    CKQHtmlExportDlgData outlineOptions;
    CKQHtmlExportDlgData mapOptions;
    const CVJExportHtmlOutlineData& outline = outlineOptions.m_OutlineData;
    EXPECT_EQ(outline.m_nSymbols, 1);
    EXPECT_EQ(outline.m_nTextNotes, 1);
    EXPECT_EQ(outline.m_nTaskInfo, 1);
    EXPECT_EQ(outline.m_nHyperLinks, 1);
    EXPECT_EQ(outline.m_nFormatting, 1);
    EXPECT_EQ(outline.m_nNumbering, 0);
    EXPECT_EQ(outline.m_nAuthor, 1);
    EXPECT_EQ(outline.m_nEmail, 1);
    const CVJExportHtmlMapData& map = mapOptions.m_MapData;
    EXPECT_EQ(map.m_nZoom, 100);
    EXPECT_EQ(map.m_nAuthor, 1);
    EXPECT_EQ(map.m_nEmail, 1);
    EXPECT_EQ(map.m_nPreviewBar, 1);
    EXPECT_TRUE(outlineOptions.m_sText.empty());

    mapOptions.m_MapData.m_nZoom = 150;
    mapOptions.m_MapData.m_nPreviewBar = 0;
    EXPECT_EQ(outlineOptions.m_MapData, CVJExportHtmlMapData{});
    EXPECT_EQ(mapOptions.m_OutlineData, CVJExportHtmlOutlineData{});
}

TEST(ExportOptions, PictureOptionsDefaultsAndFileFormats)
{
    CKQImExportDlgData data;
    EXPECT_EQ(data.m_Objects.GetValue(), 1);
    EXPECT_EQ(data.m_ImageSizeType.GetValue(), 1);
    EXPECT_EQ(data.m_Zoom.GetValue(), 100);
    EXPECT_EQ(data.m_Width.GetValue(), 1024);
    EXPECT_EQ(data.m_Height.GetValue(), 768);
    EXPECT_TRUE(data.m_CurrentPageOnly.GetValue());
    EXPECT_TRUE(data.m_ShowAfterExport.GetValue());
    EXPECT_FALSE(data.m_EnableExportSelected.GetValue()) << "no selection is offered until the page says so";
    EXPECT_EQ(data.m_ImageSize.GetValue(), 5);
    EXPECT_TRUE(data.m_ImagePath.GetValue().empty());
    // Filling in the defaults does not count as an update.
    EXPECT_FALSE(data.IsUpdated());

    EXPECT_EQ(data.GetImageFileType(), GYGFT_JPEG);
    EXPECT_STREQ(data.GetImageExtensionName(), L"JPG");
    // Runs parallel to the indexes below: entry i is the answer expected for indexes[i]. Index 1
    // gives JPEG and "JPG", while 5 and -1 lie outside the five formats and give no type and an
    // empty extension.
    const std::vector<std::pair<GYGraphicFileTypes, std::wstring>> formats = {
        {GYGFT_BMP, L"BMP"}, {GYGFT_JPEG, L"JPG"}, {GYGFT_GIF, L"GIF"}, {GYGFT_TIFF, L"TIFF"}, {GYGFT_PNG, L"PNG"},
        {GYGFT_NONE, L""},   {GYGFT_NONE, L""}};
    const std::vector<int> indexes = {0, 1, 2, 3, 4, 5, -1};
    for (std::size_t i = 0; i < indexes.size(); ++i) {
        data.SetImageExtension(indexes[i], eValueStateKeep);
        EXPECT_EQ(data.GetImageFileType(), formats[i].first) << indexes[i];
        EXPECT_EQ(data.GetImageExtensionName(), formats[i].second) << indexes[i];
    }
}

TEST(ExportOptions, PictureSettersFollowTheStateArgument)
{
    CKQImExportDlgData data;
    CQKValueStateListener silent;
    data.SetListener(&silent);
    // Keep does not mean that the state stays as it was: a value changed from false to true under
    // it ends as Updated. The other two setters take the state they are given.
    data.SetEnableExportSelected(true, eValueStateKeep);
    EXPECT_EQ(data.m_EnableExportSelected.GetState(), eValueStateUpdated);
    data.SetWidth(800, eValueStateUnchanged);
    EXPECT_EQ(data.m_Width.GetState(), eValueStateUnchanged);
    data.SetImagePath(L"/tmp/map.png", eValueStateMixed);
    EXPECT_EQ(data.m_ImagePath.GetState(), eValueStateMixed);
    // One field was set to Updated and another to Mixed above, and this single mark by ID is
    // enough for IsUpdated to answer false.
    EXPECT_TRUE(data.SetValueState(10, eValueStateUnchanged));
    EXPECT_FALSE(data.IsUpdated());
}

TEST(ExportOptions, OutlineIndentText)
{
    CKQOutlineExportDlgData data;
    EXPECT_EQ(data.m_UseIndents.GetValue(), 1);
    EXPECT_EQ(data.m_IndentStyle.GetValue(), 0);
    EXPECT_EQ(data.m_IncHyperLinks.GetValue(), 1);
    EXPECT_EQ(data.m_IncTextNotes.GetValue(), 1);
    EXPECT_EQ(data.m_UseNumeration.GetValue(), 0);
    EXPECT_EQ(data.m_UseFormatting.GetValue(), 0);
    EXPECT_EQ(data.m_RTFPresence.GetValue(), 0);

    struct IndentCase {
        int useIndents, indentStyle;
        std::wstring text;
    };
    // Indents switched off give an empty text whatever the style is. Switched on, by 1 or by 2,
    // style 0 gives a tab and the other styles tried, -4 and 1, give a blank.
    for (const IndentCase& c : std::vector<IndentCase>{
             {1, 0, L"\t"}, {1, -4, L" "}, {0, 0, L""}, {0, 1, L""}, {2, 0, L"\t"}, {1, 1, L" "}}) {
        data.SetUseIndents(c.useIndents);
        data.SetIndentStyle(c.indentStyle);
        EXPECT_EQ(data.GetIndentText(), c.text) << c.useIndents << " " << c.indentStyle;
    }

    // Every field carries ID 0: marking by ID reaches the first only.
    EXPECT_TRUE(data.SetValueState(0, eValueStateMixed));
    EXPECT_EQ(data.m_UseIndents.GetState(), eValueStateMixed);
    // Still the state that the loop's last SetIndentStyle left, so the mark by ID did not reach
    // this field.
    EXPECT_EQ(data.m_IndentStyle.GetState(), eValueStateUpdated);
}
