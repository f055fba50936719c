// The clipboard controller over a pasteboard in memory: the format numbers,
// the choice among offered formats, the open state, and reads that stay
// inside the caller's buffer and fail when the content changed under them.

#include <gtest/gtest.h>

#include <zlib.h>

#include <array>
#include <cstring>
#include <memory>

#include "CQKClipboardController.h"
#include "CQKClpBrdFormatManager.h"
#include "GYBMContext.h"
#include "KQMemoryPasteboard.h"
#include "RtfReader.h"
#include "RtfWriter.h"
#include "Utf16Text.h"

namespace {

// The six formats in start-up order, in a registry of the test's own.
class ClipboardTest : public ::testing::Test {
protected:
    // Numbers are given in the order of registration, starting at 1, so this list and the
    // constants below must change together. The first two formats take 1 and 2, which makes the
    // branch format 3.
    ClipboardTest()
    {
        for (wchar_t const* name : {L"CBF_KQ_CLIPART", L"CBF_KQ_QSYMBOL", L"CBF_KQ_BRANCH", kQKUnicodeStringFormat,
                                    kQKImageFormat, kQKRtfTextFormat})
            registry.RegisterFormat(name);
    }
    static constexpr unsigned kBranch = 3;
    static constexpr unsigned kText = 4;
    static constexpr unsigned kImage = 5;
    static constexpr unsigned kRtf = 6;

    // The controller is built from the other two members, so it has to be declared after them; it
    // is then also destroyed before them.
    CQKClpBrdFormatManager registry;
    KQMemoryPasteboard pasteboard;
    CQKClipboardController controller{pasteboard, registry};
};

// A PNG whose header declares the size; its pixels never come.
std::string PngDeclaring(std::uint32_t width, std::uint32_t height)
{
    // Both the size fields and the checksum are written with the highest byte first, so a width of
    // 40000 (0x9C40) becomes 00 00 9C 40.
    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string chunk = "IHDR";
    for (std::uint32_t value : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8)
            chunk.push_back(static_cast<char>((value >> shift) & 0xFF));
    // These bytes contain zeros, so the length is given; a plain C string would end at the first
    // one.
    chunk += std::string("\x08\x06\x00\x00\x00", 5);
    // The length 0x0D is 13: four bytes of width, four of height and the five above. The chunk's
    // type is not counted.
    png += std::string("\x00\x00\x00\x0d", 4) + chunk;
    // The checksum covers the type and the data but not the length, which is why the chunk is put
    // together apart from the file. A correct one keeps the header from being refused for its
    // checksum.
    uLong const crc = crc32(0, reinterpret_cast<Bytef const*>(chunk.data()), static_cast<uInt>(chunk.size()));
    for (int shift = 24; shift >= 0; shift -= 8)
        png.push_back(static_cast<char>((crc >> shift) & 0xFF));
    return png;
}

}  // namespace

TEST_F(ClipboardTest, FormatsAreNumberedInRegistrationOrderAndMapToTypes)
{
    EXPECT_EQ(registry.RegisterFormat(L"CBF_LATER"), 7U);
    EXPECT_EQ(registry.ConvertSysFmt2Our("text/plain"), kText);
    EXPECT_EQ(registry.ConvertSysFmt2Our("text/rtf"), kRtf);
    EXPECT_EQ(registry.ConvertSysFmt2Our("image/png"), kImage);
    // An own format's type is a fixed prefix followed by the registered name in lower case.
    EXPECT_EQ(registry.ConvertSysFmt2Our("application/x-ventomap-cbf_kq_branch"), kBranch);
    EXPECT_EQ(registry.ConvertSysFmt2Our("application/x-ventomap-cbf_later"), 7U);
    // 0 means no format, and a number never given out has an empty name.
    EXPECT_EQ(registry.ConvertSysFmt2Our("text/html"), 0U);
    EXPECT_TRUE(registry.GetFormatName(99).empty());
    std::set<unsigned> formats;
    // The unknown type is left out of the set instead of adding a 0, and the charset parameter
    // does not stop the match with text.
    registry.ConvertSysFmts2Our({"text/html", "text/rtf", "text/plain;charset=utf-8"}, formats);
    EXPECT_EQ(formats, (std::set<unsigned>{kText, kRtf}));
}

TEST_F(ClipboardTest, TheCallersOrderOfPreferenceChoosesAmongOfferedFormats)
{
    ASSERT_TRUE(controller.Open(IQKClipboardController::kOpenWrite));
    // One put offers both rich and plain text, so the order of the caller's list alone decides
    // below.
    ASSERT_TRUE(controller.PutRTFText(L"plain words"));
    unsigned const rtfFirst[] = {kRtf, kText};
    unsigned const textFirst[] = {kText, kRtf};
    unsigned const unregistered[] = {42};
    EXPECT_EQ(controller.GetPriorityFormat(rtfFirst, 2), kRtf);
    EXPECT_EQ(controller.GetPriorityFormat(textFirst, 2), kText);
    EXPECT_EQ(controller.GetPriorityFormat(unregistered, 1), 0U);
    // With a count of 0 no entry may be considered, even though the array's first format is on
    // offer.
    EXPECT_EQ(controller.GetPriorityFormat(rtfFirst, 0), 0U);
    EXPECT_FALSE(controller.IsFormatAvailable(kImage));
}

TEST_F(ClipboardTest, WritingNeedsTheOpenStateAndOnlyOpeningForWritingEmpties)
{
    std::int64_t const start = controller.GetChangeCount();
    ASSERT_TRUE(controller.Open(IQKClipboardController::kOpenRead));
    EXPECT_EQ(controller.GetChangeCount(), start);
    // Opening again without a Close in between succeeds, and the higher change count shows that
    // the pasteboard was emptied.
    ASSERT_TRUE(controller.Open(IQKClipboardController::kOpenWrite));
    EXPECT_GT(controller.GetChangeCount(), start);
    ASSERT_TRUE(controller.PutUnicodeString(L"kept"));
    std::int64_t const filled = controller.GetChangeCount();

    EXPECT_FALSE(controller.PutData(kImage, "x", 1)) << "a built-in format goes through its own put";
    // Format 0 and a null pointer with a size of 1 are refused even while open for writing.
    EXPECT_FALSE(controller.PutData(0, "x", 1));
    EXPECT_FALSE(controller.PutData(kBranch, nullptr, 1));
    controller.Close();
    EXPECT_FALSE(controller.PutData(kBranch, "x", 1));
    EXPECT_FALSE(controller.PutUnicodeString(L"late"));
    EXPECT_EQ(controller.GetChangeCount(), filled);
    // Reading text still works after Close; only the puts need the open state.
    EXPECT_EQ(controller.GetText(), L"kept");
    EXPECT_EQ(controller.CountClipboardFormats(), 1U);
}

TEST_F(ClipboardTest, OwnFormatsAndTextGatherWhileOpen)
{
    ASSERT_TRUE(controller.Open(IQKClipboardController::kOpenWrite));
    ASSERT_TRUE(controller.PutData(kBranch, "branch", 6));
    ASSERT_TRUE(controller.PutUnicodeString(L"Gr\u00FC\u00DFe"));
    controller.Close();
    EXPECT_EQ(pasteboard.Types(),
              (std::vector<std::string>{"application/x-ventomap-cbf_kq_branch", "text/plain;charset=utf-8"}));
    // The literal is split because the e would otherwise be read as another digit of the hex
    // escape.
    EXPECT_EQ(pasteboard.Read("text/plain;charset=utf-8"), "Gr\xC3\xBC\xC3\x9F" "e");
    // The text has five characters but seven UTF-8 bytes, and each byte is allowed one wide
    // character of four bytes: 28. That is never too small, since no character takes less than one
    // byte.
    EXPECT_EQ(controller.GetDataSize(kText), 4U * 7U) << "room for the text's bytes as wide characters";
    char branch[6] = {};
    ASSERT_TRUE(controller.GetData(kBranch, branch, controller.GetDataSize(kBranch)));
    EXPECT_EQ(std::string(branch, 6), "branch");
}

// A read never writes past the size the caller gives, and data that was
// swapped after its size was asked is not read.
TEST_F(ClipboardTest, ReadsStayInsideTheBufferAndFailWhenTheContentChanged)
{
    pasteboard.Write({{"application/x-ventomap-cbf_kq_branch", "four"}});
    unsigned long const size = controller.GetDataSize(kBranch);
    ASSERT_EQ(size, 4U);
    // Another program puts larger data of the same format meanwhile.
    pasteboard.Write({{"application/x-ventomap-cbf_kq_branch", std::string(64, 'x')}});
    std::array<char, 8> buffer{};
    // The size of 4 was asked of the earlier content, so the read is refused and the buffer keeps
    // its zeros.
    EXPECT_FALSE(controller.GetData(kBranch, buffer.data(), size));
    EXPECT_EQ(std::string(buffer.data(), 8), std::string(8, '\0'));
    // Even sized anew, a buffer smaller than the data is not written.
    controller.GetDataSize(kBranch);
    EXPECT_FALSE(controller.GetData(kBranch, buffer.data(), 4));
    EXPECT_EQ(std::string(buffer.data(), 8), std::string(8, '\0'));

    pasteboard.Write({{"text/plain;charset=utf-8", "abc"}});
    controller.GetDataSize(kText);
    std::array<wchar_t, 8> text{};
    // Three characters and the terminating zero need four places.
    EXPECT_FALSE(controller.GetUnicodeString(text.data(), 3)) << "no room for the terminating zero";
    pasteboard.Write({{"text/plain;charset=utf-8", "abcdefghijklmnop"}});
    EXPECT_FALSE(controller.GetUnicodeString(text.data(), text.size())) << "swapped since its size was asked";
    controller.GetDataSize(kText);
    // Now the size is fresh, so this refusal comes from length: sixteen characters do not fit in
    // eight places. The text is not cut to fit either, as the first place stays zero.
    EXPECT_FALSE(controller.GetUnicodeString(text.data(), text.size()));
    EXPECT_EQ(text[0], 0);
    // Text offered without a charset is read too, and abc with its zero fits.
    pasteboard.Write({{"text/plain", "abc"}});
    controller.GetDataSize(kText);
    ASSERT_TRUE(controller.GetUnicodeString(text.data(), text.size()));
    EXPECT_EQ(std::wstring(text.data()), L"abc");
}

// Our RTF goes as it is (not wrapped in more RTF), its characters as text,
// whole: no cut after a character count of another encoding.
TEST_F(ClipboardTest, RichTextGoesAsOurRtfWithItsWholeCharactersBeside)
{
    using platform::text::AttributedText;
    std::u16string const name = u"Gr\u00FC\u00DFe \U0001F600 bold";
    platform::text::CharacterAttributes bold;
    bold.bold = true;
    // Runs are measured in UTF-16 units, and the emoji takes two of them. The name has 13 units,
    // so the plain run covers 9 and the bold run the last 4, exactly the word bold.
    AttributedText const text(platform::text::PlatformString(name),
                              {{name.size() - 4, {}}, {4, bold}}, {});
    std::u16string const rtf = platform::rtf::RtfWriter::Write(text);
    ASSERT_TRUE(controller.Open(IQKClipboardController::kOpenWrite));
    ASSERT_TRUE(controller.PutRTFText(platform::text::Utf16ToWide(rtf).c_str()));

    std::optional<std::string> const stored = controller.GetRichText();
    ASSERT_TRUE(stored);
    EXPECT_EQ(*stored, platform::text::WideToUtf8(platform::text::Utf16ToWide(rtf)));
    // Reading the stored RTF back must give equal text and attributes, so the bold run has to
    // survive as well as the characters.
    EXPECT_EQ(platform::rtf::RtfReader::Read(*platform::text::Utf8ToUtf16(*stored)), text);
    EXPECT_EQ(controller.GetText(), platform::text::Utf16ToWide(name));

    // Plain characters become RTF of those characters.
    ASSERT_TRUE(controller.PutRTFText(L"just \u00E4"));
    // One place more than the size leaves room for the terminating zero.
    std::vector<wchar_t> buffer(controller.GetDataSize(kRtf) + 1);
    ASSERT_TRUE(controller.GetRTFText(buffer.data(), buffer.size()));
    // Only the first six characters are compared, so whatever the RTF adds after the text does not
    // matter.
    EXPECT_EQ(platform::rtf::RtfReader::PlainText(platform::text::WideToUtf16(buffer.data())).substr(0, 6),
              u"just \u00E4");
    EXPECT_EQ(controller.GetText(), L"just \u00E4");
}

TEST_F(ClipboardTest, PicturesTravelAsPngWithinTheLibrarysLimits)
{
    GYBMContext bitmap;
    ASSERT_TRUE(bitmap.Create(3, 2, GYPF_ARGB_PREMULTIPLIED));
    // The same value in every byte keeps each colour equal to its alpha, which is valid for
    // premultiplied pixels. The length is the bytes of a row times the two rows.
    std::memset(bitmap.GetImagePixels(), 0x80, static_cast<std::size_t>(bitmap.GetBytesPerRow()) * 2);
    // The pixels were written through a raw pointer, so the context has to be told.
    bitmap.MarkPixelsChanged();
    ASSERT_TRUE(controller.Open(IQKClipboardController::kOpenWrite));
    ASSERT_TRUE(controller.PutBitmap(bitmap));
    GYBMContext* read = nullptr;
    ASSERT_TRUE(controller.GetBitmap(&read));
    // The caller owns the bitmap that GetBitmap hands back, so it is taken over at once.
    std::unique_ptr<GYBMContext> const owned(read);
    EXPECT_TRUE(GYBMContext::AreEqual(owned.get(), &bitmap));

    // The first size has one very long side but only 40,000 pixels; the second has shorter sides
    // but 400 million pixels. Either way the pointer stays null, so there is nothing to free.
    for (auto const& [width, height] : {std::pair{40000u, 1u}, std::pair{20000u, 20000u}}) {
        pasteboard.Write({{"image/png", PngDeclaring(width, height)}});
        GYBMContext* huge = nullptr;
        EXPECT_FALSE(controller.GetBitmap(&huge)) << width << " x " << height;
        EXPECT_EQ(huge, nullptr);
    }
}
