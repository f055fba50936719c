/*
 * Turns a step number, a point or a form number into what the window shows, keeping no state
 * between calls: steps count from 0 in arguments and from 1 in picture names and titles.
 */
#include "KQAssistantSteps.h"

#include "KQTreeItem.h"

namespace kq_assistant {

namespace {

constexpr double kStripWidth = 150.0;
constexpr double kCellHeight = 116.0;

struct SCell {
    double bottom;
    int step;
};
constexpr SCell kCells[] = {{0.0, 2}, {117.0, 1}, {234.0, 0}};

}  // namespace

SStepLook LookOf(int step)
{
    const int shown = step + 1;
    return {step != 0, step == kStepCount - 1 ? L"Finish" : L"Next", "AssistantStep" + std::to_string(shown),
            L"Ventomap Assistant: Step " + std::to_wstring(shown)};
}

ENext NextFrom(int step)
{
    return step >= kStepCount - 1 ? ENext::Close : ENext::NextStep;
}

std::optional<int> StripStepAt(double x, double y)
{
    if (x < 0.0 || x >= kStripWidth) return std::nullopt;
    // Cells are half open, so y from 116 up to 117 is a gap: 115.9 gives step 2, 116.5 none, 117
    // step 1.
    for (const SCell& cell : kCells)
        if (y >= cell.bottom && y < cell.bottom + kCellHeight) return cell.step;
    return std::nullopt;
}

std::string TopicFormPicture(int form)
{
    return "preview" + std::to_string(form);
}

void AddTemplateEntries(KQTreeItem& root)
{
    root.AddChild(L"test1").AddChild(L"test12");
    root.AddChild(L"test2");
}

}  // namespace kq_assistant
