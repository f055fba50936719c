#include "QKUsualCast.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace usual_cast_test {

// The shapes of the stores: objects come out of a store as their object
// base; the interface asked for lies behind a virtual base, so that only a
// dynamic cast reaches it from the object base.
struct Object {
    virtual ~Object() = default;
    int id = 0;
};
struct Shared {
    virtual ~Shared() = default;
};
struct Interface : virtual Shared {
    virtual int Answer() const = 0;
};
struct Usual : Object, virtual Interface {
    int Answer() const override { return 1; }
};
struct UsualSubclass : Usual {
    int Answer() const override { return 2; }
};
// Another class with the interface, as an older or damaged file may name.
struct Stranger : Object, virtual Interface {
    int Answer() const override { return 3; }
};
struct Plain : Object {};

}  // namespace usual_cast_test

// Whatever the object's class, the cast answers as the dynamic_cast does,
// to the interface and to the usual class alike, for plain and const
// objects; no object gives none.
TEST(QKUsualCast, AnswersAsTheDynamicCastForEveryClass)
{
    using namespace usual_cast_test;
    struct Case {
        std::string name;
        std::function<std::unique_ptr<Object>()> make;
    };
    std::vector<Case> const cases = {
        {"the usual class", [] { return std::make_unique<Usual>(); }},
        {"a subclass of it", [] { return std::make_unique<UsualSubclass>(); }},
        {"another class with the interface", [] { return std::make_unique<Stranger>(); }},
        {"a class without it", [] { return std::make_unique<Plain>(); }},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<Object> const object = c.make();
        Object* p = object.get();
        Object const* constP = p;
        EXPECT_EQ(dynamic_cast<Interface*>(p), (QKUsualCast<Interface, Usual>(p)));
        EXPECT_EQ(dynamic_cast<Usual*>(p), (QKUsualCast<Usual, Usual>(p)));
        EXPECT_EQ(dynamic_cast<Interface const*>(constP), (QKUsualCast<Interface const, Usual>(constP)));
    }
    EXPECT_EQ(nullptr, (QKUsualCast<Interface, Usual>(static_cast<Object*>(nullptr))));
}
