// The text block's accessors and edits: runs and paragraphs by index,
// merging equal neighbours, ranges, flips and outline sizes.

#include <gtest/gtest.h>

#include "CText.h"

namespace {

// Replaces the text's runs: run i ends at ends[i] and has size sizes[i]. The loop counts by ends,
// so sizes needs at least as many entries.
void SetRuns(CText& text, std::vector<int> const& ends, std::vector<int> const& sizes)
{
    text.m_runs.clear();
    for (std::size_t i = 0; i < ends.size(); ++i) {
        auto run = std::make_unique<CHARACTER>();
        run->end = ends[i];
        run->size.SetData(sizes[i]);
        text.m_runs.push_back(std::move(run));
    }
}

TEST(CTextTest, RunsByIndexFallBackToTheFirst)
{
    CText text;
    SetRuns(text, {3, 8}, {14, 9});
    // With two runs, index -1 and index 2 both answer run 0. An index past the end is not clamped
    // to the nearest run.
    EXPECT_EQ(text.GetCharacter(-1), text.GetCharacter(0));
    EXPECT_EQ(text.GetCharacter(2), text.GetCharacter(0));
    EXPECT_EQ(text.GetCharSize(1), 9);
    EXPECT_EQ(text.GetMinCharSize(), 9);
    EXPECT_EQ(text.GetMaxCharSize(), 14);
    // Without runs there is no first one to fall back on: the run is null, the largest size is 0
    // and an index change is refused.
    text.m_runs.clear();
    EXPECT_EQ(text.GetCharacter(0), nullptr);
    EXPECT_EQ(text.GetMaxCharSize(), 0);
    EXPECT_FALSE(text.ChangeCharacterIndex(0, 4));
}

TEST(CTextTest, EqualNeighboursMergeKeepingTheEarlier)
{
    CText text;
    // The first two runs agree in end and size, so one of them goes. The run ending at 8 has the
    // same size but another end, and stays.
    SetRuns(text, {3, 3, 8}, {10, 10, 10});
    EXPECT_TRUE(text.RemoveSameCharItems());
    ASSERT_EQ(text.m_runs.size(), 2u);
    EXPECT_EQ(text.m_runs[0]->end, 3);
    EXPECT_EQ(text.m_runs[1]->end, 8);

    CText empty;
    // A run ending at 0 covers no characters. It is dropped although its size differs from its
    // neighbour's.
    SetRuns(empty, {0, 5}, {10, 12});
    EXPECT_TRUE(empty.RemoveSameCharItems());
    ASSERT_EQ(empty.m_runs.size(), 1u);
    EXPECT_EQ(empty.m_runs[0]->end, 5);

    // The last paragraph never merges.
    CText paragraphs;
    paragraphs.m_paragraphs.clear();
    for (int end : {4, 4}) {
        auto paragraph = std::make_unique<PARAGRAF>();
        paragraph->end = end;
        paragraphs.m_paragraphs.push_back(std::move(paragraph));
    }
    EXPECT_FALSE(paragraphs.RemoveSameParaItems());
    EXPECT_EQ(paragraphs.m_paragraphs.size(), 2u);
}

TEST(CTextTest, RangesFindTheirRuns)
{
    CText text;
    SetRuns(text, {3, 6, 9}, {10, 10, 10});
    int last = -1;
    // The runs cover 0-3, 3-6 and 6-9, so 4-7 starts in run 1 and ends in run 2. A range that
    // stops exactly at 3 stays in run 0, one past the text gives the last run, and a reversed one
    // gives -1.
    EXPECT_EQ(text.GetIndexOfRangedCharItem(4, 7, &last), 1);
    EXPECT_EQ(last, 2);
    EXPECT_EQ(text.GetIndexOfRangedCharItem(0, 3, &last), 0);
    EXPECT_EQ(last, 0);
    EXPECT_EQ(text.GetIndexOfRangedCharItem(20, 30, &last), 2);
    EXPECT_EQ(text.GetIndexOfRangedCharItem(5, 4, &last), -1);
}

TEST(CTextTest, EditsSetTheFirstRunAndKeepFormulaCells)
{
    CText text;
    SetRuns(text, {2, 4, 6}, {10, 11, 12});
    // The new text has 12 characters. Just run 0 takes that end, so the ends are then 12, 4, 6 and
    // no longer ascend.
    text.EasySetText("Twelve chars", nullptr);
    EXPECT_EQ(text.m_runs[0]->end, 12);
    EXPECT_EQ(text.m_runs[1]->end, 4);
    EXPECT_EQ(text.m_paragraphs[0]->end, 12);
    EXPECT_EQ(text.GetTextLen(), 12);
    text.SetTextColor(5);
    text.SetTextHAlign(2);
    EXPECT_EQ(text.GetCharColor(2), 5);
    EXPECT_EQ(text.GetHAlignment(0), 2);
    // The reset reaches run 0 and leaves run 1 its colour 5. The alignment goes back to 1, not to
    // 0.
    text.ZeroDefParams();
    EXPECT_EQ(text.GetCharColor(0), 0);
    EXPECT_EQ(text.GetCharColor(1), 5);
    EXPECT_EQ(text.GetHAlignment(0), 1);
}

TEST(CTextTest, FlipsAndOutlineSizes)
{
    CText text;
    // The flip mirrors within the width: 40 - 10 = 30.
    text.m_transform.width.SetData(40.0);
    text.m_pos.flipX = -1;
    CDPoint point{10.0, 3.0};
    text.DoFlip(&point);
    EXPECT_EQ(point.x, 30.0);
    EXPECT_EQ(point.y, 3.0);
    EXPECT_DOUBLE_EQ(CText::GetKoef(72), 0.3);
    // A negative frame gives 0 instead of wrapping round in the unsigned result.
    text.m_frameMax = {-50.0, 0.0};
    EXPECT_EQ(text.GetTextOutlineWidth(72), 0u);
    text.m_frameMax = {100.0, 20.0};
    text.m_block.leftMargin.SetData(5.0);
    text.m_block.rightMargin.SetData(5.0);
    EXPECT_EQ(text.GetTextOutlineWidth(72), 33u);  // 0.3 x 110 + 0.5
}

}  // namespace
