#include "QKEventFamilyCast.h"

#include <gtest/gtest.h>

#include <vector>

#include "CQKKernelEventBase.h"

namespace {

struct FamilyCastObject {};

// A family (the group class that holds the object), two classes of it, one
// below the other, and a class of another family.
class FamilyCastGroup : public CQKKernelEventBase {
public:
    FamilyCastObject* m_pObject = nullptr;
    CQKEventEnum GetClassID() const override { return static_cast<CQKEventEnum>(0x70100); }
    CQKKernelEventBase* Duplicate() const override { return new FamilyCastGroup(*this); }
};

class FamilyCastMember : public FamilyCastGroup {
public:
    double m_dPadding = 0.0;
};

class FamilyCastDeeper : public FamilyCastMember {
public:
    int m_nExtra = 0;
};

class FamilyCastStranger : public CQKKernelEventBase {
public:
    CQKEventEnum GetClassID() const override { return static_cast<CQKEventEnum>(0x70200); }
    CQKKernelEventBase* Duplicate() const override { return new FamilyCastStranger(*this); }
};

// Mixed, each class met again after the others, as a batch meets them:
// every answer is the cast's.
TEST(EventFamilyCastTest, AnswersAsTheCastDoesForEveryClassMetInAnyOrder)
{
    FamilyCastGroup group;
    FamilyCastMember member;
    FamilyCastDeeper deeper;
    FamilyCastStranger stranger;
    std::vector<CQKEventT<CQKEventEnum>*> const events{&member, &stranger, &deeper, &group, &stranger,
                                                       &member, &deeper,   &stranger, nullptr, &group};
    for (int pass = 0; pass < 2; ++pass)
        for (CQKEventT<CQKEventEnum>* event : events) {
            EXPECT_EQ(dynamic_cast<FamilyCastGroup*>(event), QKEventFamilyCast<FamilyCastGroup>(event));
            EXPECT_EQ(dynamic_cast<FamilyCastMember*>(event), QKEventFamilyCast<FamilyCastMember>(event));
        }
}

}  // namespace
