#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "QKDSharedFields.h"

namespace {

struct Fields {
    int number = 7;
    std::wstring text;
    std::vector<int> list;

    auto Own() const { return std::tie(number, text, list); }
};

using Shared = TQKDSharedFields<Fields>;

}  // namespace

// Copies share one block until one of them changes it: the change copies
// the block first, so every other holder keeps what it had.
TEST(SharedFieldsTest, CopiesShareTheBlockUntilOneChangesIt)
{
    Shared first;
    first.Change().text = L"shared";
    first.Change().list = {1, 2, 3};
    Shared copy = first;
    Shared assigned;
    assigned.Change().number = 1;
    assigned = copy;
    EXPECT_TRUE(copy.SharesWith(first));
    EXPECT_TRUE(assigned.SharesWith(first));

    copy.Change().text = L"own";
    copy.Change().list.push_back(4);
    EXPECT_FALSE(copy.SharesWith(first));
    EXPECT_EQ(first.Get().text, L"shared");
    EXPECT_EQ(first.Get().list, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(assigned.Get().text, L"shared");
    EXPECT_TRUE(assigned.SharesWith(first)) << "a third holder keeps sharing with the first";
    EXPECT_EQ(copy.Get().text, L"own");
    EXPECT_EQ(copy.Get().list, (std::vector<int>{1, 2, 3, 4}));

    // The last holder changes its block in place.
    Shared alone = std::move(copy);
    Fields const* before = &alone.Get();
    alone.Change().number = 9;
    EXPECT_EQ(&alone.Get(), before);
}

// Equal fields compare equal whether or not they share a block; an empty
// holder reads as the default fields and equals a block holding them.
TEST(SharedFieldsTest, HoldersCompareByTheirFields)
{
    Shared empty;
    EXPECT_EQ(empty.Get().number, 7);
    EXPECT_TRUE(empty.Get().text.empty());
    Shared defaults;
    defaults.Change();
    EXPECT_FALSE(defaults.SharesWith(empty));
    EXPECT_TRUE(defaults == empty);

    Shared a;
    a.Change().text = L"same";
    Shared b;
    b.Change().text = L"same";
    EXPECT_TRUE(a == b);
    b.Change().list = {5};
    EXPECT_FALSE(a == b);

    Shared& alias = a;
    a = alias;
    EXPECT_EQ(a.Get().text, L"same") << "assigning a holder to itself keeps its block";
    Shared moved(std::move(a));
    EXPECT_EQ(moved.Get().text, L"same");
}
