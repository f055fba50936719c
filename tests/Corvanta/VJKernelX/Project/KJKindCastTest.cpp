#include "KJKindCast.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <utility>
#include <vector>

namespace kernel_test {
namespace {

// Classes of the kind and not, behind a virtual base as the kernel's are,
// and more of them than the cast keeps slots for, so some share a slot.
struct Object {
    virtual ~Object() = default;
};
struct Kind : virtual Object {};
template <int N>
struct Other : virtual Object {};
template <int N>
struct OfKind : Kind {};

template <int... Ns>
void AddClasses(std::vector<std::unique_ptr<Object>>& aObjects, std::integer_sequence<int, Ns...>)
{
    (aObjects.push_back(std::make_unique<Other<Ns>>()), ...);
    (aObjects.push_back(std::make_unique<OfKind<Ns>>()), ...);
}

// Objects of many classes met in any order, again and again, are cast as
// dynamic_cast casts them.
TEST(KindCast, AnswersAsDynamicCastOverManyClassesInAnyOrder)
{
    std::vector<std::unique_ptr<Object>> aObjects;
    AddClasses(aObjects, std::make_integer_sequence<int, 40>{});
    aObjects.push_back(std::make_unique<Kind>());
    TKJKindCast<Kind> cast;
    std::mt19937 random(7);
    for (int nStep = 0; nStep < 5000; ++nStep) {
        Object* pObject = aObjects[random() % aObjects.size()].get();
        ASSERT_EQ(cast.Cast(pObject), dynamic_cast<Kind*>(pObject)) << "step " << nStep;
    }
    EXPECT_EQ(cast.Cast(static_cast<Object*>(nullptr)), nullptr);
}

}  // namespace
}  // namespace kernel_test
