#include "QKClassMemo.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace {

struct Shape {
    virtual ~Shape() = default;
    virtual std::size_t Index() const = 0;
};

template <std::size_t N>
struct ShapeOf : Shape {
    std::size_t Index() const override { return N; }
};

// More classes than the memo has slots, so that keys share slots.
constexpr std::size_t kClasses = 150;

template <std::size_t... N>
std::vector<std::unique_ptr<Shape>> MakeShapes(std::index_sequence<N...>)
{
    std::vector<std::unique_ptr<Shape>> shapes;
    (shapes.push_back(std::make_unique<ShapeOf<N>>()), ...);
    return shapes;
}

bool Expected(Shape const& a, Shape const& b)
{
    return (a.Index() * 7 + b.Index()) % 3 == 0;
}

// Pairs of classes asked in a scattered order, round after round: every
// answer is the first one given for its pair, and each pair is asked once.
TEST(QKClassMemoTest, AsksEachPairOnceAndAnswersItEveryTime)
{
    auto const shapes = MakeShapes(std::make_index_sequence<kClasses>());
    TQKClassMemo<2> memo;
    std::size_t asked = 0;
    std::vector<std::pair<std::size_t, std::size_t>> pairs;
    for (std::size_t n = 0; n < 400; ++n)
        pairs.emplace_back(n * 37 % kClasses, n * 11 % 5);
    std::vector<bool> seen(kClasses * 5, false);
    std::size_t distinct = 0;
    for (auto const& [a, b] : pairs)
        if (!seen[a * 5 + b]) {
            seen[a * 5 + b] = true;
            ++distinct;
        }
    for (int round = 0; round < 3; ++round) {
        for (auto const& [a, b] : pairs) {
            Shape const& first = *shapes[a];
            Shape const& second = *shapes[b];
            bool const answer = memo.Answer(memo.KeyOf(first, second), [&] {
                ++asked;
                return Expected(first, second);
            });
            EXPECT_EQ(answer, Expected(first, second)) << a << ", " << b << ", round " << round;
        }
    }
    EXPECT_EQ(asked, distinct);
}

} // namespace
