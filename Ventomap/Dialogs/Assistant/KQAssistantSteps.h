#pragma once
// The new-map assistant's three steps without its window: which buttons
// read and act how, the picture of each step and the step strip's cells.
// The window's title names the project.

#include <optional>
#include <string>

class KQTreeItem;

namespace kq_assistant {

constexpr int kStepCount = 3;

struct SStepLook {
    bool backEnabled;
    // "Next", or "Finish" on the last step.
    std::wstring nextTitle;
    // "AssistantStep1" to "AssistantStep3".
    std::string picture;
    // "Ventomap Assistant: Step 1" and so on.
    std::wstring title;
};
SStepLook LookOf(int step);

// Next on the last step closes the window (no document is made).
enum class ENext { NextStep, Close };
ENext NextFrom(int step);

// The step strip, 150 wide and 350 high with its origin at the bottom
// left: cells of 116 at y 0 (step 3), 117 (step 2) and 234 (step 1). The
// step (0 to 2) a point falls in; none in a gap or outside.
std::optional<int> StripStepAt(double x, double y);
// The picture a topic form's preview shows: "preview0" and so on.
std::string TopicFormPicture(int form);

// The templates window's run: "test1" with "test12" under it and "test2"
// are added under the root again at every run.
void AddTemplateEntries(KQTreeItem& root);

}  // namespace kq_assistant
