/*
 * Checks the byte format in which a variant is stored and how reading reacts to damaged bytes.
 * Each value starts with a four-byte type code, low byte first, followed by its payload; text and
 * blobs put a four-byte count before their data. The tests write a variant to bytes, compare them
 * with a literal table and read them back through a Loader, whose remaining count shows how far
 * the reader went. Failed reads are seen in the archive's error, not in a return value.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "CQKVariant.h"
#include "ValueArchive.h"
#include "ValueMakers.h"

using value_archive::Bytes;
using value_archive::Loader;

namespace {

// The size is passed on its own, so an empty vector gives a blob of size 0 and not an empty
// variant.
CQKVariant Blob(Bytes const& data) {
  CQKVariant v;
  v.SetValue(data.data(), static_cast<QKULong>(data.size()));
  return v;
}

}  // namespace

TEST(CQKVariantArchiveTest, EveryTypeWritesItsExactBytesAndReadsBack) {
  struct Case {
    char const* name;
    CQKVariant value;
    Bytes bytes;
  };
  // Text is written as two bytes per character without a terminator: "Hi" is count 2, then 48 00
  // 69 00. A bool takes one byte here, although GetSize answers 4 for it.
  Case const cases[] = {
      {"empty", CQKVariant(), {0, 0, 0, 0}},
      {"byte", MakeVariant((unsigned char)0xAB), {1, 0, 0, 0, 0xAB}},
      {"long", MakeVariant(-2L), {2, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF}},
      {"float", MakeVariant(1.0f), {3, 0, 0, 0, 0x00, 0x00, 0x80, 0x3F}},
      {"text", MakeVariant(L"Hi"), {4, 0, 0, 0, 2, 0, 0, 0, 0x48, 0, 0x69, 0}},
      {"empty text", MakeVariant(L""), {4, 0, 0, 0, 0, 0, 0, 0}},
      {"int", MakeVariant(5), {5, 0, 0, 0, 5, 0, 0, 0}},
      {"double", MakeVariant(1.0), {6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F}},
      {"bool", MakeVariant(true), {7, 0, 0, 0, 1}},
      {"false", MakeVariant(false), {7, 0, 0, 0, 0}},
      {"blob", Blob({1, 2, 3}), {8, 0, 0, 0, 3, 0, 0, 0, 1, 2, 3}},
      {"empty blob", Blob({}), {8, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    CQKVariant value = c.value;
    EXPECT_EQ(value_archive::Store(value), c.bytes);

    Loader loader(c.bytes);
    // Starting with text shows that reading replaces an earlier value of another type.
    CQKVariant back = MakeVariant(L"something to replace");
    back.Serialize(loader.archive());
    EXPECT_FALSE(loader.archive().HasError());
    // Nothing may be left over, or the next value in the same archive would be read from the wrong
    // position.
    EXPECT_EQ(loader.Remaining(), 0u);
    EXPECT_EQ(back.GetType(), c.value.GetType());
    EXPECT_TRUE(back == c.value);
  }
}

TEST(CQKVariantArchiveTest, ReadTextGetsExactStorageAndCharactersKeepTheirLow16Bits) {
  // The count is 3 and the middle character is AC 20, low byte first, which is 0x20AC. The
  // capacity of 4 is the three characters plus the terminator.
  Loader loader(Bytes{4, 0, 0, 0, 3, 0, 0, 0, 'a', 0, 0xAC, 0x20, 'z', 0});
  CQKVariant v;
  v.Serialize(loader.archive());
  EXPECT_STREQ(v.AsText(), L"a\u20ACz");
  EXPECT_EQ(v.GetTextRecord().capacity, 4u);

  CQKVariant wide = MakeVariant(L"\U0001F600");  // one element above 16 bits
  // 0x1F600 keeps its low 16 bits, 0xF600, and is written as 00 F6. The count stays 1, so no
  // surrogate pair is made and the character does not survive a round trip.
  EXPECT_EQ(value_archive::Store(wide), (Bytes{4, 0, 0, 0, 1, 0, 0, 0, 0x00, 0xF6}));
}

TEST(CQKVariantArchiveTest, ReadBlobGetsExactlyItsBytes) {
  // The count of 2 covers CA FE; the trailing 77 must stay unread. Blobs need no terminator, so
  // the capacity equals the size.
  Loader loader(Bytes{8, 0, 0, 0, 2, 0, 0, 0, 0xCA, 0xFE, 0x77});
  CQKVariant v;
  v.Serialize(loader.archive());
  QKULong size = 0;
  auto const* data = static_cast<unsigned char const*>(v.AsBlob(size));
  ASSERT_EQ(size, 2u);
  EXPECT_EQ(v.GetBlobRecord().capacity, 2u);
  EXPECT_EQ(data[0], 0xCA);
  EXPECT_EQ(data[1], 0xFE);
  EXPECT_EQ(loader.Remaining(), 1u);  // the next field follows
}

// Damaged input: the read fails through the archive's error and the
// variant stays empty; nothing is allocated for a count the bytes cannot
// hold.
TEST(CQKVariantArchiveTest, DamagedInputFailsTheRead) {
  struct Case {
    char const* name;
    Bytes bytes;
    EQKArchError error;
  };
  // Counts are checked against the bytes left: a text count of 3 needs six bytes where four
  // follow. Fixed-size values that are cut short report the same CountTooLarge error, while
  // InvalidValue is kept for unknown type codes.
  Case const cases[] = {
      {"unknown type", {9, 0, 0, 0, 1, 2, 3, 4}, EQKArchError::InvalidValue},
      {"negative type", {0xFF, 0xFF, 0xFF, 0xFF}, EQKArchError::InvalidValue},
      {"text count beyond the bytes", {4, 0, 0, 0, 3, 0, 0, 0, 'a', 0, 'b', 0}, EQKArchError::CountTooLarge},
      {"huge text count", {4, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F, 'a', 0}, EQKArchError::CountTooLarge},
      {"huge blob count", {8, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1}, EQKArchError::CountTooLarge},
      {"blob count beyond the bytes", {8, 0, 0, 0, 4, 0, 0, 0, 1, 2, 3}, EQKArchError::CountTooLarge},
      {"missing text count", {4, 0, 0, 0, 1, 0}, EQKArchError::CountTooLarge},
      {"truncated double", {6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xF0}, EQKArchError::CountTooLarge},
      {"truncated int", {5, 0, 0, 0, 5, 0}, EQKArchError::CountTooLarge},
      {"missing byte", {1, 0, 0, 0}, EQKArchError::CountTooLarge},
      {"truncated type", {5, 0}, EQKArchError::CountTooLarge},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    Loader loader(c.bytes);
    // The old text makes the checks below meaningful: a failed read must drop the previous value
    // too, and not leave it looking like the result.
    CQKVariant v = MakeVariant(L"before");
    v.Serialize(loader.archive());
    EXPECT_EQ(loader.archive().GetError(), c.error);
    EXPECT_EQ(v.GetType(), CQKVariant::vtEmpty);
    EXPECT_EQ(v.GetTextRecord().text, nullptr);
    EXPECT_EQ(v.GetBlobRecord().data, nullptr);
  }
}
