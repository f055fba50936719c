/*
 * Checks how image types are found from file names and extensions, and what a type number maps to
 * in return: an identifier string, a content type, and the load and save answers. The first test
 * goes from text to type, partly through the FileFormatPair singleton. The second runs a table of
 * type numbers through the lookups. Input with no match is expected to give GYGFT_NONE or null.
 */
#include "FileFormatPair.h"
#include "GYGraphicFileUtils.h"

#include <gtest/gtest.h>

#include <string>

TEST(GYGraphicFileUtils, TypesByExtensionAndName)
{
    EXPECT_EQ(GYGraphicFileUtils::GetTypeByFileName(L"picture.JPG"), GYGFT_JPG);
    EXPECT_EQ(GYGraphicFileUtils::GetTypeByFileName(L"archive.tar.gz"), GYGFT_NONE);
    EXPECT_EQ(GYGraphicFileUtils::GetTypeByFileName(L"README"), GYGFT_NONE);
    // The dot belongs to a folder here, so an extension may come only from the part after the last
    // slash.
    EXPECT_EQ(GYGraphicFileUtils::GetTypeByFileName(L"/pics.png/README"), GYGFT_NONE);
    EXPECT_EQ(GYGraphicFileUtils::GetTypeByFileName(L"/home/a/scan.TiFf"), GYGFT_TIFF);
    EXPECT_EQ(GYGraphicFileUtils::GetTypeByFileName(L"dot."), GYGFT_NONE);
    EXPECT_EQ(GYGraphicFileUtils::GetTypeByExt(L"pict"), GYGFT_PICT);
    EXPECT_EQ(GYGraphicFileUtils::GetTypeByExt(L"p\u00E9g"), GYGFT_NONE);

    // Must be a writable array: the lookup lowercases its argument in place, turning "GIF" into
    // "gif".
    char extension[] = "GIF";
    EXPECT_EQ(FileFormatPair::Instance().GetTypeByFileExt(extension), GYGFT_GIF);
    EXPECT_EQ(std::string(extension), "gif");
    EXPECT_EQ(FileFormatPair::Instance().GetTypeByFileExt(static_cast<char*>(nullptr)), GYGFT_NONE);
}

TEST(GYGraphicFileUtils, IdentifiersAndWhatCanBeSaved)
{
    struct Row {
        int type;
        const char* uti;
        bool canSave;
    };
    const Row rows[] = {
        {2, "com.microsoft.bmp", true},  {5, "com.compuserve.gif", true}, {7, "com.microsoft.ico", true},
        {9, "public.jpeg", true},        {10, "public.png", true},          {13, nullptr, false},
        {14, "com.sgi.sgi-image", false}, {17, "com.truevision.tga-image", false}, {22, "public.tiff", true},
        {26, "com.apple.pict", false},   {27, "com.adobe.pdf", true},       {28, "com.adobe.photoshop-image", false},
        {0, nullptr, false},             {1, nullptr, false},               {30, nullptr, false},
    };
    for (const Row& row : rows) {
        const char* uti = GYGraphicFileTypesToUTI(row.type);
        EXPECT_EQ(uti == nullptr, row.uti == nullptr) << row.type;
        if (uti && row.uti) {
            EXPECT_STREQ(uti, row.uti);
        }
        EXPECT_EQ(GYGraphicFileUtils::CanSave(row.type), row.canSave) << row.type;
        // Loading is expected for each row, including types such as 0 and 30 that have no
        // identifier and cannot be saved.
        EXPECT_TRUE(GYGraphicFileUtils::CanLoad(row.type));
    }
    EXPECT_EQ(std::wstring(GYGraphicFileUtils::GetGDITypeByGYGraphicFileType(3)), L"image/bmp");
    EXPECT_EQ(std::wstring(GYGraphicFileUtils::GetGDITypeByGYGraphicFileType(21)), L"image/tiff");
    EXPECT_EQ(GYGraphicFileUtils::GetGDITypeByGYGraphicFileType(6), nullptr);
    EXPECT_EQ(GYGraphicFileUtils::GetGDITypeByGYGraphicFileType(27), nullptr);
}
