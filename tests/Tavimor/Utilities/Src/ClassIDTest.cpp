/*
 * Checks the class registry: hashing of names, lookup by name or ID, questions of derivation, and
 * object creation. Lookup tests call Register on a record and then search the shared map. Nothing
 * here removes entries again, so tests use names and IDs of their own and compare counts with a
 * value taken beforehand. The derivation tests need no registration; two of them, one with a
 * single thread and one with four, draw on the same table from MixedQuestions.
 */
#include "ClassID.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "RTTIObject.h"
#include "RegisteredClasses.h"

namespace {

// TRegJoin reaches RTTIObject by two paths, through TRegLeft and TRegRoot and through TRegRight.
// TRegUnrelated has no base at all.
QK_DEFINE_CLASS_RECORD(TRegRoot, RTTIObject);
QK_DEFINE_CLASS_RECORD(TRegLeft, TRegRoot);
QK_DEFINE_CLASS_RECORD(TRegRight, RTTIObject);
QK_DEFINE_CLASS_RECORD(TRegJoin, TRegLeft, TRegRight);
QK_DEFINE_CLASS_RECORD(TRegUnrelated);

// An ID of 0 leaves the name's hash as the key, so these two records compete for one entry.
constinit ClassID const class_TRegFirst{nullptr, 0, "TRegTwice"};
constinit ClassID const class_TRegSecond{nullptr, 0, "TRegTwice"};
constinit ClassID const class_TRegCollideAB{nullptr, 0, "TCollideAB"};
// A nonzero ID is itself the key, so these two collide in spite of their different names.
constinit ClassID const class_TRegByID{nullptr, 0x7E570001u, "TRegByIDName"};
constinit ClassID const class_TRegByIDLater{nullptr, 0x7E570001u, "TRegByIDOther"};
// With no ID and an empty or null name the key would be 0, which stands for no key.
constinit ClassID const class_TRegEmpty{nullptr, 0, ""};
constinit ClassID const class_TRegNoName{nullptr, 0, nullptr};

TEST(ClassIDTest, NameHashRotatesLeftBySevenAndAdds)
{
    // For "AB", 65 rotated left by seven bits is 65 * 128 = 8320, and adding 66 gives 8386.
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
    // Case matters: one changed letter gives another hash and so no entry.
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
    // The names end in "AB" and "@\xC2". "@" is one less than "A", which costs 128 after the
    // rotation, and 0xC2 = 194 exceeds "B" = 66 by the same 128. This works only if characters are
    // hashed as unsigned bytes.
    class_TRegCollideAB.Register();
    EXPECT_EQ(ClassID::FromName("TCollide@\xC2"), &class_TRegCollideAB);
}

TEST(ClassIDTest, RecordWithIDIsKeyedByIDOnly)
{
    class_TRegByID.Register();
    EXPECT_EQ(ClassID::FromIndex(0x7E570001u), &class_TRegByID);
    // The name of a record with an ID is not entered as a second key.
    EXPECT_EQ(ClassID::FromName("TRegByIDName"), nullptr);
    class_TRegByIDLater.Register();
    EXPECT_EQ(ClassID::FromIndex(0x7E570001u), &class_TRegByIDLater);
}

TEST(ClassIDTest, RecordsWithoutKeyAreNeverEntered)
{
    // Other tests may have filled the map already, so only the difference counts.
    std::size_t const before = ClassID::GetRegisteredClasses().GetCount();
    class_TRegEmpty.Register();
    class_TRegNoName.Register();
    EXPECT_EQ(ClassID::GetRegisteredClasses().GetCount(), before);
    EXPECT_EQ(ClassID::FromName(""), nullptr);
}

TEST(ClassIDTest, IsDerivedFromWalksEveryBase)
{
    // A class counts as derived from itself. The cases below go up several levels, through the
    // second base too, but never downwards, and null is no base.
    EXPECT_TRUE(class_TRegJoin.IsDerivedFrom(&class_TRegJoin));
    EXPECT_TRUE(class_TRegJoin.IsDerivedFrom(&class_TRegRoot));
    EXPECT_TRUE(class_TRegJoin.IsDerivedFrom(&class_TRegRight));
    EXPECT_TRUE(class_TRegJoin.IsDerivedFrom(&class_RTTIObject));
    EXPECT_FALSE(class_TRegJoin.IsDerivedFrom(&class_TRegUnrelated));
    EXPECT_FALSE(class_TRegJoin.IsDerivedFrom(nullptr));
    EXPECT_FALSE(class_TRegRoot.IsDerivedFrom(&class_TRegJoin));
    EXPECT_FALSE(class_TRegUnrelated.IsDerivedFrom(&class_RTTIObject));
}

struct DerivedQuestion {
    // The record is asked whether it derives from asked, which may be null; derived is the right
    // answer.
    ClassID const* record;
    ClassID const* asked;
    bool derived;
};

// One record asked about in turn, so that every answer follows a different
// remembered one: yes after no, no after yes, and the same question again.
std::vector<DerivedQuestion> const& MixedQuestions()
{
    // Initialisation of a local static is thread-safe in C++, and the table is const, so threads
    // may call this together.
    static std::vector<DerivedQuestion> const questions{
        {&class_TRegJoin, &class_TRegUnrelated, false}, {&class_TRegJoin, &class_TRegUnrelated, false},
        {&class_TRegJoin, &class_TRegRoot, true},        {&class_TRegJoin, &class_TRegUnrelated, false},
        {&class_TRegJoin, &class_TRegRight, true},       {&class_TRegJoin, &class_TRegRight, true},
        {&class_TRegJoin, nullptr, false},               {&class_TRegJoin, &class_TRegRight, true},
        {&class_TRegLeft, &class_TRegJoin, false},       {&class_TRegLeft, &class_TRegRoot, true},
        {&class_TRegRoot, &class_TRegLeft, false},       {&class_TRegJoin, &class_TRegLeft, true},
        {&class_TRegLeft, &class_TRegJoin, false},       {&class_TRegLeft, &class_RTTIObject, true},
    };
    return questions;
}

TEST(ClassIDTest, RemembersNoAnswerBeyondItsOwnQuestion)
{
    // The second round starts with whatever the first left remembered, so its opening question
    // follows a different one than before.
    for (int round = 0; round < 2; ++round) {
        for (DerivedQuestion const& q : MixedQuestions())
            EXPECT_EQ(q.record->IsDerivedFrom(q.asked), q.derived)
                << q.record->GetName() << " from " << (q.asked ? q.asked->GetName() : "null") << ", round " << round;
    }
}

TEST(ClassIDTest, ThreadsAskingTogetherGetTrueAnswers)
{
    // Each thread writes only to its own counter, so a wrong count points to IsDerivedFrom and not
    // to the test's bookkeeping.
    auto const ask = [](std::size_t offset, int* wrong) {
        auto const& questions = MixedQuestions();
        for (int n = 0; n < 20000; ++n) {
            DerivedQuestion const& q = questions[(offset + static_cast<std::size_t>(n)) % questions.size()];
            *wrong += q.record->IsDerivedFrom(q.asked) != q.derived ? 1 : 0;
        }
    };
    int wrong[4] = {};
    std::vector<std::thread> threads;
    // Offsets 0, 3, 6 and 9 into the 14 questions start the threads at different places, so they
    // ask different things at the same time.
    for (std::size_t t = 0; t < 4; ++t)
        threads.emplace_back(ask, t * 3, &wrong[t]);
    // The counters may be read only after all threads have finished.
    for (std::thread& thread : threads)
        thread.join();
    for (int const count : wrong)
        EXPECT_EQ(count, 0);
}

TEST(ClassIDTest, RecordsWithoutCreateFunctionCreateNothing)
{
    // Creation through the record, through RTTIObject with that record, and with a null record all
    // answer null.
    EXPECT_EQ(class_TRegRoot.CreateObject(nullptr), nullptr);
    EXPECT_EQ(RTTIObject::CreateObject(&class_TRegRoot), nullptr);
    EXPECT_EQ(RTTIObject::CreateObject(nullptr), nullptr);
}

} // namespace
