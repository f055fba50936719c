/*
 * Steps an iterator that owns a heap-allocated walk algorithm through both directions, copying,
 * assignment and the empty state. The walk is written once over implementation pointers, and its
 * base class also presents it as a walk over interface pointers. Each walk raises a shared counter
 * when built or copied and lowers it when destroyed, so the tests can detect a leaked or
 * twice-deleted algorithm.
 */
#include "IteratorT.h"

#include <gtest/gtest.h>

#include <vector>

#include "IteratorAlgorithmBaseT.h"

namespace {

class IItem {
public:
    virtual ~IItem() = default;
    virtual int Value() const = 0;
};

class Item : public IItem {
public:
    explicit Item(int value) : m_value(value) {}
    int Value() const override { return m_value; }

private:
    int m_value;
};

// A walk over a vector in either direction, as the managers build them.
class VectorWalk : public IteratorAlgorithmBaseT<Item, IItem> {
public:
    // The size becomes an int before the subtraction, so a reverse walk over an empty vector
    // starts at -1, which IsEnd already accepts. With four items it starts at 3.
    VectorWalk(std::vector<Item*> const& items, int direction, int& live)
        : m_items(items), m_direction(direction), m_position(direction > 0 ? 0 : int(items.size()) - 1), m_live(live)
    {
        ++m_live;
    }
    // Written out because an implicit copy would not raise the counter, while its destructor would
    // still lower it.
    VectorWalk(VectorWalk const& other)
        : IteratorAlgorithmBaseT<Item, IItem>(other),
          m_items(other.m_items), m_direction(other.m_direction), m_position(other.m_position), m_live(other.m_live)
    {
        ++m_live;
    }
    ~VectorWalk() override { --m_live; }

    using IteratorAlgorithmBaseT::Duplicate;
    using IteratorAlgorithmBaseT::GetData;
    using IteratorAlgorithmBaseT::IsEqual;

    void Duplicate(IteratorAlgorithmT<Item*>*& copy) override { copy = new VectorWalk(*this); }
    void Next() override { m_position += m_direction; }
    void Prev() override { m_position -= m_direction; }
    bool IsEnd() override { return m_position < 0 || m_position >= int(m_items.size()); }
    // The end and a null element both give nullptr, so only IsEnd tells them apart.
    void GetData(Item*& element) override { element = IsEnd() ? nullptr : m_items[m_position]; }
    // Direction is not compared: forward and reverse walks at the same index of the same vector
    // are equal. A null argument fails the cast and gives false.
    bool IsEqual(IteratorAlgorithmT<Item*>* other) override
    {
        auto* walk = dynamic_cast<VectorWalk*>(other);
        return walk != nullptr && &walk->m_items == &m_items && walk->m_position == m_position;
    }

private:
    std::vector<Item*> const& m_items;
    int m_direction;
    int m_position;
    int& m_live;
};

// The vector points at this object's own members, and walks refer to both the vector and the
// counter, so it must outlive its iterators.
struct Items {
    Item a{1}, b{2}, c{3};
    std::vector<Item*> items{&a, &b, nullptr, &c};
    int live = 0;

    IteratorT<Item*> Forward() { return IteratorT<Item*>(new VectorWalk(items, +1, live)); }
    IteratorT<IItem*> ReverseOfInterfaces() { return IteratorT<IItem*>(new VectorWalk(items, -1, live)); }
};

template <class E>
std::vector<E> Walk(IteratorT<E> it)
{
    std::vector<E> seen;
    for (; !it.IsEnd(); ++it)
        seen.push_back(*it);
    return seen;
}

} // namespace

TEST(IteratorT, WalksForwardAndInReverseOverEitherSide)
{
    Items items;
    EXPECT_EQ(Walk(items.Forward()), (std::vector<Item*>{&items.a, &items.b, nullptr, &items.c}));
    // Over the interfaces: the same algorithm; a null element stays null.
    EXPECT_EQ(Walk(items.ReverseOfInterfaces()), (std::vector<IItem*>{&items.c, nullptr, &items.b, &items.a}));
    EXPECT_EQ(items.live, 0);
}

TEST(IteratorT, PostfixStepsAnswerTheOldPosition)
{
    Items items;
    IteratorT<Item*> it = items.Forward();
    IteratorT<Item*> old = it++;
    EXPECT_EQ(*old, &items.a);
    EXPECT_EQ(*it, &items.b);
    old = it--;
    EXPECT_EQ(*old, &items.b);
    EXPECT_EQ(*it, &items.a);
    // Moves from index 0 to -1, off the front, which counts as the end too.
    --it;
    EXPECT_TRUE(it.IsEnd());
}

TEST(IteratorT, CopiesDuplicateAndEveryAlgorithmIsDeletedOnce)
{
    Items items;
    {
        IteratorT<Item*> first = items.Forward();
        IteratorT<Item*> second = items.Forward();
        ++second;
        IteratorT<Item*> copy(second);
        EXPECT_EQ(items.live, 3);
        EXPECT_TRUE(copy.GetAlgorithm()->IsEqual(second.GetAlgorithm()));
        first = second;  // the old algorithm of `first` goes
        // One walk deleted and one duplicated from `second` leaves three.
        EXPECT_EQ(items.live, 3);
        // Self-assignment must keep the position, so `first` still reads b afterwards.
        first = first;
        EXPECT_EQ(*first, &items.b);
        first = IteratorT<Item*>();
        EXPECT_EQ(items.live, 2);
    }
    EXPECT_EQ(items.live, 0);
}

TEST(IteratorT, WithoutAnAlgorithmItIsAtItsEnd)
{
    IteratorT<Item*> none;
    EXPECT_TRUE(none.IsEnd());
    ++none;
    none--;
    EXPECT_EQ(*none, nullptr);
    IteratorT<Item*> copy(none);
    EXPECT_EQ(copy.GetAlgorithm(), nullptr);
}

TEST(IteratorAlgorithmBaseT, TheInterfaceSideIsAnsweredByTheImplementationSide)
{
    Items items;
    IteratorT<IItem*> a = items.ReverseOfInterfaces();
    IteratorT<IItem*> b = a;  // duplicated through the interface side
    EXPECT_TRUE(a.GetAlgorithm()->IsEqual(b.GetAlgorithm()));
    // Moves b from index 3 to 2, the null element, while a stays at 3 because the copy has its own
    // walk.
    ++b;
    EXPECT_FALSE(a.GetAlgorithm()->IsEqual(b.GetAlgorithm()));
    EXPECT_FALSE(a.GetAlgorithm()->IsEqual(nullptr));
    EXPECT_EQ((*a)->Value(), 3);
    EXPECT_EQ(*b, nullptr);
}
