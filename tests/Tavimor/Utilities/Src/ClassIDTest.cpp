#include "ClassID.h"

#include <gtest/gtest.h>

#include "RTTIObject.h"
#include "RegisteredClasses.h"

namespace {

QK_DEFINE_CLASS_RECORD(TRegRoot, RTTIObject);
QK_DEFINE_CLASS_RECORD(TRegLeft, TRegRoot);
QK_DEFINE_CLASS_RECORD(TRegRight, RTTIObject);
QK_DEFINE_CLASS_RECORD(TRegJoin, TRegLeft, TRegRight);
QK_DEFINE_CLASS_RECORD(TRegUnrelated);

constinit ClassID const class_TRegFirst{nullptr, 0, "TRegTwice"};
constinit ClassID const class_TRegSecond{nullptr, 0, "TRegTwice"};
constinit ClassID const class_TRegCollideAB{nullptr, 0, "TCollideAB"};
constinit ClassID const class_TRegByID{nullptr, 0x7E570001u, "TRegByIDName"};
constinit ClassID const class_TRegByIDLater{nullptr, 0x7E570001u, "TRegByIDOther"};
constinit ClassID const class_TRegEmpty{nullptr, 0, ""};
constinit ClassID const class_TRegNoName{nullptr, 0, nullptr};

TEST(ClassIDTest, NameHashRotatesLeftBySevenAndAdds)
{
    struct Case {
        char const* name;
        QKULong hash;
    };
    // The last value wraps: the first character has been rotated 35 bits.
    Case const cases[] = {{"", 0}, {"A", 65}, {"AB", 8386}, {"ABCDEF", 678503634u}, {"CQKArch", 3091054708u}};
    for (Case const& c : cases)
        EXPECT_EQ(ClassID::HashName(c.name), c.hash) << c.name;
    EXPECT_EQ(ClassID::HashName(nullptr), 0u);
}

TEST(ClassIDTest, FindsRecordsByNameAndNothingElse)
{
    class_TRegRoot.Register();
    EXPECT_EQ(ClassID::FromName("TRegRoot"), &class_TRegRoot);
    EXPECT_EQ(ClassID::FromName("TRegRooT"), nullptr);
    EXPECT_EQ(ClassID::FromName(nullptr), nullptr);
    EXPECT_EQ(ClassID::FromName(""), nullptr);
    EXPECT_EQ(ClassID::FromIndex(0), nullptr);
    // Name hashes and IDs share one map, so the hash also works as an ID.
    EXPECT_EQ(ClassID::FromIndex(ClassID::HashName("TRegRoot")), &class_TRegRoot);
}

TEST(ClassIDTest, LaterRecordUnderSameKeyReplacesEarlier)
{
    class_TRegFirst.Register();
    class_TRegSecond.Register();
    EXPECT_EQ(ClassID::FromName("TRegTwice"), &class_TRegSecond);

    // Keys are hashes only: a different name with an equal hash finds it.
    ASSERT_EQ(ClassID::HashName("TCollideAB"), ClassID::HashName("TCollide@\xC2"));
    class_TRegCollideAB.Register();
    EXPECT_EQ(ClassID::FromName("TCollide@\xC2"), &class_TRegCollideAB);
}

TEST(ClassIDTest, RecordWithIDIsKeyedByIDOnly)
{
    class_TRegByID.Register();
    EXPECT_EQ(ClassID::FromIndex(0x7E570001u), &class_TRegByID);
    EXPECT_EQ(ClassID::FromName("TRegByIDName"), nullptr);
    class_TRegByIDLater.Register();
    EXPECT_EQ(ClassID::FromIndex(0x7E570001u), &class_TRegByIDLater);
}

TEST(ClassIDTest, RecordsWithoutKeyAreNeverEntered)
{
    std::size_t const before = ClassID::GetRegisteredClasses().GetCount();
    class_TRegEmpty.Register();
    class_TRegNoName.Register();
    EXPECT_EQ(ClassID::GetRegisteredClasses().GetCount(), before);
    EXPECT_EQ(ClassID::FromName(""), nullptr);
}

TEST(ClassIDTest, IsDerivedFromWalksEveryBase)
{
    EXPECT_TRUE(class_TRegJoin.IsDerivedFrom(&class_TRegJoin));
    EXPECT_TRUE(class_TRegJoin.IsDerivedFrom(&class_TRegRoot));
    EXPECT_TRUE(class_TRegJoin.IsDerivedFrom(&class_TRegRight));
    EXPECT_TRUE(class_TRegJoin.IsDerivedFrom(&class_RTTIObject));
    EXPECT_FALSE(class_TRegJoin.IsDerivedFrom(&class_TRegUnrelated));
    EXPECT_FALSE(class_TRegJoin.IsDerivedFrom(nullptr));
    EXPECT_FALSE(class_TRegRoot.IsDerivedFrom(&class_TRegJoin));
    EXPECT_FALSE(class_TRegUnrelated.IsDerivedFrom(&class_RTTIObject));
}

TEST(ClassIDTest, RecordsWithoutCreateFunctionCreateNothing)
{
    EXPECT_EQ(class_TRegRoot.CreateObject(nullptr), nullptr);
    EXPECT_EQ(RTTIObject::CreateObject(&class_TRegRoot), nullptr);
    EXPECT_EQ(RTTIObject::CreateObject(nullptr), nullptr);
}

} // namespace
