#include "QKGridIDMarks.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

namespace {

struct FakeObject {
    long id;
    long GetID() const { return id; }
};

// Objects met in turn: the index of an object in a pool of distinct ones,
// and whether the walk meets it for the first time.
struct Meeting {
    std::size_t object;
    bool first;
};

struct MarksCase {
    char const* name;
    long idBound;
    std::vector<long> ids;  // the pool's IDs; -1 for an unregistered object
    std::vector<Meeting> meetings;
};

TEST(QKGridIDMarksTest, AnObjectIsNewOnlyAtItsFirstMeeting)
{
    std::vector<MarksCase> const cases{
        {"distinct IDs", 4, {0, 3, 1}, {{0, true}, {1, true}, {2, true}}},
        {"met again", 4, {2, 1}, {{0, true}, {1, true}, {0, false}, {1, false}, {0, false}}},
        {"IDs at and past the bound", 2, {2, 100, 1}, {{0, true}, {1, true}, {0, false}, {2, true}, {1, false}}},
        {"no bound", 0, {5, 0}, {{0, true}, {1, true}, {0, false}}},
        {"unregistered objects count by address", 4, {-1, -1, 1}, {{0, true}, {1, true}, {0, false}, {2, true}, {1, false}}},
    };
    for (MarksCase const& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<FakeObject> pool;
        for (long id : c.ids)
            pool.push_back(FakeObject{id});
        QKGridIDMarks marks(c.idBound);
        for (std::size_t n = 0; n < c.meetings.size(); ++n) {
            SCOPED_TRACE(n);
            EXPECT_EQ(marks.Mark(&pool[c.meetings[n].object]), c.meetings[n].first);
        }
    }
}

}  // namespace
