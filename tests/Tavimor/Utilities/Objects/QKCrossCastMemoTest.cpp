#include "QKCrossCastMemo.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

namespace cross_cast_memo_test {

// A record's shapes: the list half beside the record's base, at another
// distance in each class, once behind a virtual base; and classes without
// it, or with it twice (which no cast can pick).
struct Data {
    virtual ~Data() = default;
    int data = 0;
};
struct List {
    virtual ~List() = default;
    int entries = 7;
};
struct Zone : Data {
    double origin[3] = {};
};
struct Drawing : Zone, List {};
struct Manager : List, Zone {
    char name[5] = {};
};
struct Shared : virtual Data {};
struct SharedList : Shared, List {
    double extra = 0.0;
};
struct Plain : Data {};
struct ListA : List {};
struct ListB : List {};
struct Twice : Data, ListA, ListB {};

std::vector<std::unique_ptr<Data>> AStore()
{
    std::vector<std::unique_ptr<Data>> store;
    for (int round = 0; round < 3; ++round) {
        store.push_back(std::make_unique<Drawing>());
        store.push_back(std::make_unique<Plain>());
        store.push_back(std::make_unique<Manager>());
        store.push_back(std::make_unique<SharedList>());
        store.push_back(std::make_unique<Twice>());
        store.push_back(std::make_unique<Zone>());
    }
    return store;
}

}  // namespace cross_cast_memo_test

// Objects of every shape, met in any order and again, const or not, are cast
// exactly as dynamic_cast casts them, and the half reached is the object's
// own (each object's value written through it reads back through the cast).
TEST(QKCrossCastMemo, AnswersAsTheCastForEveryClassInAnyOrder)
{
    using namespace cross_cast_memo_test;
    std::vector<std::unique_ptr<Data>> store = AStore();
    TQKCrossCastMemo<List> lists;
    TQKCrossCastMemo<List> constLists;
    std::mt19937 random(11);
    for (int step = 0; step < 500; ++step) {
        Data* object = store[random() % store.size()].get();
        Data const* constObject = object;
        List* expected = dynamic_cast<List*>(object);
        ASSERT_EQ(expected, lists.Cast(object)) << "step " << step;
        ASSERT_EQ(static_cast<List const*>(expected), constLists.Cast(constObject)) << "step " << step;
        if (expected != nullptr)
            expected->entries = step;
    }
    for (auto const& object : store) {
        if (List* list = dynamic_cast<List*>(object.get())) {
            EXPECT_EQ(list->entries, lists.Cast(object.get())->entries);
        }
    }
    EXPECT_EQ(nullptr, lists.Cast(static_cast<Data*>(nullptr)));
}

// The pointer handed in may be any base of the object: the distance counts
// from the object's start, not from the pointer.
TEST(QKCrossCastMemo, CastsFromAnyBaseOfTheObject)
{
    using namespace cross_cast_memo_test;
    SharedList object;
    Data* const expected = &object;
    TQKCrossCastMemo<Data> data;
    EXPECT_EQ(expected, data.Cast(static_cast<List*>(&object)));
    EXPECT_EQ(expected, data.Cast(static_cast<Shared*>(&object)));
    EXPECT_EQ(expected, data.Cast(static_cast<List*>(&object)));
    Manager manager;
    TQKCrossCastMemo<List> lists;
    EXPECT_EQ(static_cast<List*>(&manager), lists.Cast(static_cast<Data*>(&manager)));
    EXPECT_EQ(static_cast<List*>(&manager), lists.Cast(static_cast<Zone*>(&manager)));
}
