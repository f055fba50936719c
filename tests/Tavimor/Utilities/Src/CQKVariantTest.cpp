/*
 * Pins down how a variant holds one value of a chosen type, converts it, compares it and manages
 * its text and blob storage. The overload of SetValue decides the type, and the As functions
 * convert on demand without changing what is held, giving zero, false or an empty result where no
 * conversion exists. Text and blob buffers belong to the variant, are reused when the new content
 * fits and are copied with it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "CQKVariant.h"
#include "ValueMakers.h"

TEST(CQKVariantTest, NewVariantIsEmpty) {
  CQKVariant const v;
  EXPECT_EQ(v.GetType(), CQKVariant::vtEmpty);
  EXPECT_EQ(v.GetSize(), 0u);
  EXPECT_STREQ(v.AsText(), L"");
  EXPECT_EQ(v.AsBlob(), nullptr);
  EXPECT_TRUE(v == CQKVariant());
}

TEST(CQKVariantTest, SettersChooseTheType) {
  EXPECT_EQ(MakeVariant((unsigned char)7).GetType(), CQKVariant::vtByte);
  // int and long stay separate types although both hold 32 bits, so the literal's suffix matters.
  EXPECT_EQ(MakeVariant(7L).GetType(), CQKVariant::vtLong);
  EXPECT_EQ(MakeVariant(7.0f).GetType(), CQKVariant::vtFloat);
  EXPECT_EQ(MakeVariant(L"x").GetType(), CQKVariant::vtText);
  EXPECT_EQ(MakeVariant(7).GetType(), CQKVariant::vtInt);
  EXPECT_EQ(MakeVariant(7.0).GetType(), CQKVariant::vtDouble);
  EXPECT_EQ(MakeVariant(true).GetType(), CQKVariant::vtBool);
  CQKVariant blob;
  // The explicit length marks this as a blob and leaves out the literal's terminator.
  blob.SetValue("ab", 2);
  EXPECT_EQ(blob.GetType(), CQKVariant::vtBlob);
}

// Each row: the variant, then AsByte, AsLong, AsFloat, AsDouble, AsBoolean.
TEST(CQKVariantTest, ConversionTable) {
  struct Row {
    CQKVariant v;
    unsigned char asByte;
    QKLong asLong;
    float asFloat;
    double asDouble;
    bool asBool;
  };
  CQKVariant blob;
  blob.SetValue("ab", 2);
  // A byte converts to nothing but a byte, so 200 gives 0 as a long. AsBoolean accepts bool and
  // non-zero int or long, but answers false for floating-point values, even 1.0. Text is not
  // parsed: "12" gives 0. Fractions are cut towards zero, so -2.7 becomes -2.
  Row const rows[] = {
      {MakeVariant((unsigned char)200), 200, 0, 0.0f, 0.0, false},
      {MakeVariant(-5L), 0, -5, -5.0f, -5.0, true},
      {MakeVariant(0L), 0, 0, 0.0f, 0.0, false},
      {MakeVariant(2.75f), 0, 2, 2.75f, 2.75, false},
      {MakeVariant(L"12"), 0, 0, 0.0f, 0.0, false},
      {MakeVariant(9), 0, 9, 9.0f, 9.0, true},
      {MakeVariant(-2.7), 0, -2, float(-2.7), -2.7, false},
      {MakeVariant(1.0), 0, 1, 1.0f, 1.0, false},
      {MakeVariant(true), 0, 0, 0.0f, 0.0, true},
      {blob, 0, 0, 0.0f, 0.0, false},
      {CQKVariant(), 0, 0, 0.0f, 0.0, false},
  };
  for (Row const& r : rows) {
    SCOPED_TRACE(r.v.GetType());
    EXPECT_EQ(r.v.AsByte(), r.asByte);
    EXPECT_EQ(r.v.AsLong(), r.asLong);
    EXPECT_EQ(r.v.AsInteger(), r.asLong);
    EXPECT_EQ(r.v.AsFloat(), r.asFloat);
    EXPECT_EQ(r.v.AsDouble(), r.asDouble);
    EXPECT_EQ(r.v.AsBoolean(), r.asBool);
    // Text is the one type that answers its own characters here; it is checked after the loop.
    if (r.v.GetType() != CQKVariant::vtText) {
      EXPECT_STREQ(r.v.AsText(), L"");
    }
  }
  EXPECT_STREQ(MakeVariant(L"12").AsText(), L"12");
}

TEST(CQKVariantTest, TruncationSaturatesAndNanIsLowest) {
  constexpr QKLong kMax = std::numeric_limits<QKLong>::max();
  constexpr QKLong kMin = std::numeric_limits<QKLong>::min();
  EXPECT_EQ(MakeVariant(1e300).AsLong(), kMax);
  EXPECT_EQ(MakeVariant(-1e300).AsLong(), kMin);
  EXPECT_EQ(MakeVariant(std::nan("")).AsInteger(), kMin);
  EXPECT_EQ(MakeVariant(std::numeric_limits<float>::infinity()).AsLong(), kMax);
  // The fraction is cut first, which leaves exactly the largest 32-bit value. Larger input such as
  // 1e300 is clamped to it, since converting an out-of-range double directly is undefined in C++.
  EXPECT_EQ(MakeVariant(2147483647.9).AsLong(), kMax);
  EXPECT_EQ(MakeVariant(-2147483648.9).AsLong(), kMin);
  EXPECT_EQ(MakeVariant(-0.9).AsLong(), 0);
  // A wider Linux long than the framework's 32 bits saturates on entry.
  EXPECT_EQ(MakeVariant(5000000000L).AsLong(), kMax);
  EXPECT_EQ(MakeVariant(-5000000000L).AsLong(), kMin);
}

// Text counts characters without the terminator and blobs count bytes, so this is not a measure of
// allocated memory.
TEST(CQKVariantTest, SizeByType) {
  EXPECT_EQ(MakeVariant((unsigned char)1).GetSize(), 1u);
  EXPECT_EQ(MakeVariant(1L).GetSize(), 4u);
  EXPECT_EQ(MakeVariant(1.0f).GetSize(), 4u);
  EXPECT_EQ(MakeVariant(1).GetSize(), 4u);
  EXPECT_EQ(MakeVariant(true).GetSize(), 4u);
  EXPECT_EQ(MakeVariant(1.0).GetSize(), 8u);
  EXPECT_EQ(MakeVariant(L"abc").GetSize(), 3u);
  CQKVariant blob;
  blob.SetValue("abcde", 5);
  EXPECT_EQ(blob.GetSize(), 5u);
}

TEST(CQKVariantTest, EqualityRules) {
  // Doubles compare with a tolerance: a difference of 0.0000005 is equal and one of 0.000002 is
  // not. Such equality is not transitive, so it does not suit sorting or hashing.
  EXPECT_TRUE(MakeVariant(1.0) == MakeVariant(1.0000005));
  EXPECT_FALSE(MakeVariant(1.0) == MakeVariant(1.000002));
  EXPECT_FALSE(MakeVariant(std::nan("")) == MakeVariant(std::nan("")));
  // Floats compare exactly. The literal rounds to the next float above 1.0, and that single step
  // already makes them differ.
  EXPECT_FALSE(MakeVariant(1.0f) == MakeVariant(1.0000001f));
  EXPECT_TRUE(MakeVariant(L"same") == MakeVariant(L"same"));
  EXPECT_FALSE(MakeVariant(L"same") == MakeVariant(L"sane"));
  EXPECT_FALSE(MakeVariant(L"ab") == MakeVariant(L"abc"));
  EXPECT_FALSE(MakeVariant(L"5") == MakeVariant(5));
  // The types must match before the values are looked at, so int 5 and long 5 are different.
  EXPECT_FALSE(MakeVariant(5) == MakeVariant(5L));
  EXPECT_TRUE(MakeVariant(5L) == MakeVariant(5L));
  EXPECT_TRUE(MakeVariant(false) == MakeVariant(false));

  CQKVariant a, b;
  a.SetValue("xyz", 3);
  b.SetValue("xyz", 3);
  EXPECT_TRUE(a == b);
  b.SetValue("xy", 2);
  EXPECT_FALSE(a == b);
  // A null pointer and a real pointer, both with size 0, give equal empty blobs.
  a.SetValue(nullptr, 0);
  b.SetValue("", 0);
  EXPECT_TRUE(a == b);
}

TEST(CQKVariantTest, ShorterTextKeepsTheStorageLongerReallocates) {
  CQKVariant v;
  v.SetValue(L"a longer text");
  wchar_t const* storage = v.AsText();
  QKULong const capacity = v.GetTextRecord().capacity;
  // Thirteen characters plus the terminator.
  EXPECT_EQ(capacity, 14u);

  v.SetValue(L"short");
  // Five characters fit into the capacity of 14, so the same buffer is written again and the
  // capacity does not shrink. The pointer from AsText stays usable only in this case.
  EXPECT_EQ(v.AsText(), storage);
  EXPECT_EQ(v.GetTextRecord().capacity, capacity);
  EXPECT_STREQ(v.AsText(), L"short");
  EXPECT_EQ(v.GetSize(), 5u);

  v.SetValue(L"a text longer than before");
  // Twenty-five characters plus the terminator do not fit into 14, so a buffer of exactly the
  // needed size is allocated, without room for growth.
  EXPECT_EQ(v.GetTextRecord().capacity, 26u);
  EXPECT_STREQ(v.AsText(), L"a text longer than before");

  // Setting the variant from its own text is safe.
  v.SetValue(v.AsText() + 2);
  // The source lay two characters inside the buffer that was being written. The 23 characters fit
  // the capacity of 26, so source and target overlap, and a plain copy between separate buffers
  // would not be enough.
  EXPECT_STREQ(v.AsText(), L"text longer than before");

  // A null pointer gives empty text, not an empty variant. The cast is needed to pick the text
  // overload.
  v.SetValue(static_cast<wchar_t const*>(nullptr));
  EXPECT_EQ(v.GetType(), CQKVariant::vtText);
  EXPECT_STREQ(v.AsText(), L"");
}

TEST(CQKVariantTest, BlobStorageFollowsTheSameReuseRule) {
  CQKVariant v;
  v.SetValue("0123456789", 10);
  void const* storage = v.AsBlob();
  v.SetValue("abc", 3);
  // Any value but the expected one, to show that AsBlob writes the size.
  QKULong size = 99;
  EXPECT_EQ(v.AsBlob(size), storage);
  EXPECT_EQ(size, 3u);
  EXPECT_EQ(v.GetBlobRecord().capacity, 10u);
  EXPECT_EQ(std::memcmp(v.AsBlob(), "abc", 3), 0);

  v.SetValue("0123456789AB", 12);
  EXPECT_EQ(v.GetBlobRecord().capacity, 12u);

  v.SetValue("", 0);
  // An empty blob answers null, so callers have to go by the size and not treat null as a wrong
  // type.
  EXPECT_EQ(v.AsBlob(size), nullptr);
  EXPECT_EQ(size, 0u);
}

TEST(CQKVariantTest, CopiesOwnTheirStorage) {
  CQKVariant blob;
  blob.SetValue("data", 4);
  {
    // The inner scope destroys both copies before blob is read again below. With shared storage
    // that read would touch freed memory.
    CQKVariant copy(blob);
    EXPECT_TRUE(copy == blob);
    EXPECT_NE(copy.AsBlob(), blob.AsBlob());
    CQKVariant assigned;
    assigned.SetValue(L"old");
    assigned = blob;
    EXPECT_TRUE(assigned == blob);
    // The earlier text must not show through once the type has changed to blob.
    EXPECT_STREQ(assigned.AsText(), L"");
  }
  EXPECT_EQ(std::memcmp(blob.AsBlob(), "data", 4), 0);

  CQKVariant text = MakeVariant(L"words");
  CQKVariant copy = text;
  EXPECT_NE(copy.AsText(), text.AsText());
  text.SetValue(L"other");
  EXPECT_STREQ(copy.AsText(), L"words");

  // An assignment that released its own buffer before copying would lose the text here.
  copy = copy;  // self-assignment keeps the value
  EXPECT_STREQ(copy.AsText(), L"words");

  CQKVariant moved(std::move(copy));
  EXPECT_STREQ(moved.AsText(), L"words");
  EXPECT_EQ(copy.GetType(), CQKVariant::vtEmpty);  // NOLINT: moved-from state is defined
}

TEST(CQKVariantTest, ResetReleasesAndEmpties) {
  CQKVariant v = MakeVariant(L"text");
  v.Reset();
  EXPECT_EQ(v.GetType(), CQKVariant::vtEmpty);
  // The buffer is given up as well, not kept for reuse as it is when shorter text is set.
  EXPECT_EQ(v.GetTextRecord().text, nullptr);
  EXPECT_EQ(v.AsDouble(), 0.0);
  v.SetValue(3.5);
  EXPECT_EQ(v.GetTextRecord().text, nullptr);
}
