#include "QKCastMemo.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <utility>
#include <vector>

namespace cast_memo_test {

// The shapes the stores hold: the object part is a virtual base, so only a
// dynamic cast reaches the kind, and the kind's part lies at a different
// offset in each class that has it.
struct Object {
    virtual ~Object() = default;
};
struct Kind : virtual Object {
    int value = 1;
};
struct Other : virtual Object {
    int other = 2;
};
struct Derived : Other, Kind {};
struct Both : Kind, Other {};
struct Plain : Object {};

}  // namespace cast_memo_test

// A walk over objects of many classes, in every order and again, gives
// exactly what the cast gives, including for no object at all.
TEST(QKCastMemo, AnswersAsTheCastForEveryClassInAnyOrder)
{
    using namespace cast_memo_test;
    std::vector<std::unique_ptr<Object>> store;
    for (int round = 0; round < 3; ++round) {
        store.push_back(std::make_unique<Plain>());
        store.push_back(std::make_unique<Derived>());
        store.push_back(std::make_unique<Kind>());
        store.push_back(std::make_unique<Other>());
        store.push_back(std::make_unique<Both>());
        store.push_back(std::make_unique<Derived>());
    }
    TQKCastMemo<Kind> kinds;
    TQKCastMemo<Other> others;
    for (int pass = 0; pass < 2; ++pass) {
        for (auto const& object : store) {
            Object* pObject = object.get();
            EXPECT_EQ(dynamic_cast<Kind*>(pObject), kinds.Cast(pObject));
            EXPECT_EQ(dynamic_cast<Other*>(pObject), others.Cast(pObject));
        }
    }
    EXPECT_EQ(nullptr, kinds.Cast(static_cast<Object*>(nullptr)));
    Both both;
    ASSERT_NE(nullptr, kinds.Cast(static_cast<Object*>(&both)));
    EXPECT_EQ(1, kinds.Cast(static_cast<Object*>(&both))->value);
}

namespace cast_memo_test {

// The shapes of the kernel's stores: the kind is reached from the object
// part without a virtual base, and has subclasses of its own.
struct Record {
    virtual ~Record() = default;
};
struct Topic : Record {
    int value = 1;
};
struct Callout : Topic {};
struct Note : Record {};

}  // namespace cast_memo_test

TEST(QKCastMemo, AnswersAsTheCastWhereNoVirtualBaseLiesBetween)
{
    using namespace cast_memo_test;
    std::vector<std::unique_ptr<Record>> store;
    for (int round = 0; round < 2; ++round) {
        store.push_back(std::make_unique<Topic>());
        store.push_back(std::make_unique<Note>());
        store.push_back(std::make_unique<Callout>());
    }
    TQKCastMemo<Topic> topics;
    for (auto const& object : store)
        EXPECT_EQ(dynamic_cast<Topic*>(object.get()), topics.Cast(object.get()));
}

namespace cast_memo_test {

// More classes than the memo keeps slots for, behind a virtual base as
// the kernel's are, so that some share a slot and take turns in it.
struct Many {
    virtual ~Many() = default;
};
struct ManyKind : virtual Many {};
template <int N>
struct ManyOther : virtual Many {};
template <int N>
struct ManyOfKind : ManyKind {};

template <int... Ns>
void AddClasses(std::vector<std::unique_ptr<Many>>& objects, std::integer_sequence<int, Ns...>)
{
    (objects.push_back(std::make_unique<ManyOther<Ns>>()), ...);
    (objects.push_back(std::make_unique<ManyOfKind<Ns>>()), ...);
}

}  // namespace cast_memo_test

// Objects of many classes met in any order, again and again, are cast as
// dynamic_cast casts them.
TEST(QKCastMemo, AnswersAsTheCastOverMoreClassesThanSlots)
{
    using namespace cast_memo_test;
    std::vector<std::unique_ptr<Many>> objects;
    AddClasses(objects, std::make_integer_sequence<int, 40>{});
    objects.push_back(std::make_unique<ManyKind>());
    TQKCastMemo<ManyKind> cast;
    std::mt19937 random(7);
    for (int step = 0; step < 5000; ++step) {
        Many* object = objects[random() % objects.size()].get();
        ASSERT_EQ(cast.Cast(object), dynamic_cast<ManyKind*>(object)) << "step " << step;
    }
}
