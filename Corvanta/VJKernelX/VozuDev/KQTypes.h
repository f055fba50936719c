#pragma once
// The values the mind-map kernel and its views share: sides and growth
// directions of the layout, the mode bits of the branch manager, the bits
// of a topic's task flags and icons state, and the kernel properties the
// branch manager reads.

// The side of its parent on which a child lies.
enum EKQOrientation : int {
    eKQOrientationLeft = 0,
    eKQOrientationRight = 1,
    eKQOrientationAbove = 2,
    eKQOrientationBelow = 3,
};

// The side on which a topic's subtopics grow.
enum EKQGrowthDirection : int {
    eKQGrowthBothSides = 0,
    eKQGrowthRight = 1,
    eKQGrowthLeft = 2,
    eKQGrowthDown = 3,
    eKQGrowthUp = 4,
};

// The order in which a topic's subtopics are arranged; 0 to 5 follow
// positions, the others the topics' data.
enum EKQSortType : int {
    eKQSortNone = 0,
};

// The kinds of data a topic contains; the values belong to the views that
// set them, the kernel only keeps them.
enum EKQBranchDataType : int {};

// Task-display flags of a topic.
namespace KQTaskFlags {
inline constexpr int Dates = 2;
inline constexpr int Duration = 4;
inline constexpr int Complete = 16;
}  // namespace KQTaskFlags

// Icons shown beside a topic's text, kept in advanced icons mode.
namespace KQIconsState {
inline constexpr int TaskData = 1;
inline constexpr int Hyperlink = 2;
inline constexpr int Note = 4;
}  // namespace KQIconsState

// The branch manager's reposition mode.
namespace KQRepositionMode {
inline constexpr int Manual = 1;
inline constexpr int Automatic = 2;
inline constexpr int Advanced = 4;
inline constexpr int StickTogether = 8;
inline constexpr int Initial = Automatic | Advanced | StickTogether;
}  // namespace KQRepositionMode

// The occasions on which subtrees close the gap a topic leaves.
namespace KQStickyMode {
inline constexpr int Deleting = 1;
inline constexpr int Collapsing = 2;
inline constexpr int Shrinking = 4;
inline constexpr int Reparenting = 8;
inline constexpr int Initial = 0xFFF;
}  // namespace KQStickyMode

// The kernel properties the branch manager reads.
namespace KQKernelPropertyID {
inline constexpr int AutoNumbering = 304;
inline constexpr int NewCentralTopicName = 310;
inline constexpr int NewFloatingTopicName = 311;
inline constexpr int NewCalloutName = 312;
inline constexpr int NewMainTopicName = 313;
inline constexpr int NewSubtopicName = 320;
}  // namespace KQKernelPropertyID

// The completion symbols: 81 stands for 0 %, 89 for 100 %.
namespace KQCompletionSymbol {
inline constexpr int First = 81;
inline constexpr int Last = 89;
}  // namespace KQCompletionSymbol
