/*
 * Turns a context menu's ID into a constant list of command IDs. Four kinds of item (topic,
 * callout, outline row, central topic) need four lists each, so a macro per kind holds the fixed
 * rows and takes the note rows and the task rows as arguments. The finished lists go into one
 * table whose index is the menu ID, and KQContextMenu is a checked look-up in it. The lists are
 * built at compile time and carry no enabled state.
 */
#include "KQContextMenus.h"

#include <array>

#include "KQCommandTable.h"

namespace kq_context_menus {

namespace c = kq_command;
constexpr int kSep = kq_context_menu::kSeparator;

// A topic's note and task-information items: with or without each, in
// the order of the menu IDs (with both, without both, note only, task
// information only).
#define KQ_WITH_NOTE c::kFormatEditNote, c::kDeleteNote
// One row here against two in KQ_WITH_NOTE, so the lists of one kind differ in length and a row's
// position can't be carried from one to another.
#define KQ_WITHOUT_NOTE c::kFormatAddNote
#define KQ_WITH_TASK c::kFormatEditTaskInfo, c::kFormatDeleteTaskInfo
#define KQ_WITHOUT_TASK c::kFormatAddTaskInfo

// NOTE and TASK each receive one macro name, which becomes a comma list only after the arguments
// are matched; that is how one argument yields two rows. With both present the topic list has 22
// entries, with neither 20, with just one of them 21. Passing the parameters on to a further macro
// would split them at their commas.
#define KQ_TOPIC_MENU(NOTE, TASK)                                                                              \
    c::kTopicAddTopic, c::kTopicAddSubtopic, c::kInsertCallout, kSep, c::kEditCut, c::kEditCopy, c::kEditPaste, \
        c::kEditDelete, kSep, NOTE, TASK, kSep, c::kInsertHyperlink, c::kInsertPicture, c::kRemoveSymbols,     \
        c::kRemovePicture, kSep, c::kFormatTopics, c::kDetachTopic, c::kTopicSendToNewPage
#define KQ_CALLOUT_MENU(NOTE, TASK)                                                                          \
    c::kTopicAddSubtopic, kSep, c::kEditCut, c::kEditCopy, c::kEditPaste, c::kEditDelete, kSep, NOTE, TASK, \
        kSep, c::kInsertHyperlink, c::kInsertPicture, kSep, c::kFormatTopics
// The outline rows get the commands that move and indent a topic in place of the picture,
// hyperlink and format rows of the map's menus.
#define KQ_OUTLINE_MENU(NOTE, TASK)                                                                            \
    c::kTopicAddTopic, c::kTopicAddSubtopic, kSep, c::kEditCut, c::kEditCopy, c::kEditPaste, c::kEditDelete, \
        kSep, NOTE, TASK, kSep, c::kMoveTopicUp, c::kMoveTopicDown, c::kIndentTopic, c::kOutdentTopic
// The central topic's list leaves out Add Topic, Delete and Detach Topic, which the ordinary topic
// has, and adds rows for arranging the map.
#define KQ_CENTRAL_MENU(NOTE, TASK)                                                                           \
    c::kTopicAddSubtopic, c::kInsertCallout, kSep, c::kEditCut, c::kEditCopy, c::kEditPaste, kSep, NOTE, TASK, \
        kSep, c::kInsertHyperlink, c::kInsertPicture, kSep, c::kFormatTopics, c::kArrangeRadial,              \
        c::kArrangeLeft, c::kArrangeRight

// The number in each name is the menu ID, and the argument pairs follow the same order in all four
// kinds: both, neither, note only, task information only. So kTopic2, kCallout7, kOutline14 and
// kCentral18 are the note-only lists.
constexpr int kTopic0[] = {KQ_TOPIC_MENU(KQ_WITH_NOTE, KQ_WITH_TASK)};
constexpr int kTopic1[] = {KQ_TOPIC_MENU(KQ_WITHOUT_NOTE, KQ_WITHOUT_TASK)};
constexpr int kTopic2[] = {KQ_TOPIC_MENU(KQ_WITH_NOTE, KQ_WITHOUT_TASK)};
constexpr int kTopic3[] = {KQ_TOPIC_MENU(KQ_WITHOUT_NOTE, KQ_WITH_TASK)};
constexpr int kRelation[] = {c::kFormatRelationship, c::kRelationRemove};
constexpr int kCallout5[] = {KQ_CALLOUT_MENU(KQ_WITH_NOTE, KQ_WITH_TASK)};
constexpr int kCallout6[] = {KQ_CALLOUT_MENU(KQ_WITHOUT_NOTE, KQ_WITHOUT_TASK)};
constexpr int kCallout7[] = {KQ_CALLOUT_MENU(KQ_WITH_NOTE, KQ_WITHOUT_TASK)};
constexpr int kCallout8[] = {KQ_CALLOUT_MENU(KQ_WITHOUT_NOTE, KQ_WITH_TASK)};
constexpr int kShape[] = {c::kEditCut,       c::kEditCopy,      c::kEditPaste,    c::kEditDelete,
                          kSep,              c::kBringToFront,  c::kBringForward, c::kSendBackward,
                          c::kSendToBack,    kSep,              c::kFormatLineAndFill};
constexpr int kAttachedShape[] = {c::kEditCut,      c::kEditCopy,     c::kEditPaste,      c::kEditDelete,
                                  kSep,             c::kBringToFront, c::kBringForward,   c::kSendBackward,
                                  c::kSendToBack,   kSep,             c::kDetachObjects,  c::kFormatLineAndFill};
constexpr int kPageBar[] = {c::kPageAdd, c::kPageRename, c::kPageDelete, kSep, c::kPageMoveLeft, c::kPageMoveRight};
constexpr int kOutline12[] = {KQ_OUTLINE_MENU(KQ_WITH_NOTE, KQ_WITH_TASK)};
constexpr int kOutline13[] = {KQ_OUTLINE_MENU(KQ_WITHOUT_NOTE, KQ_WITHOUT_TASK)};
constexpr int kOutline14[] = {KQ_OUTLINE_MENU(KQ_WITH_NOTE, KQ_WITHOUT_TASK)};
constexpr int kOutline15[] = {KQ_OUTLINE_MENU(KQ_WITHOUT_NOTE, KQ_WITH_TASK)};
constexpr int kCentral16[] = {KQ_CENTRAL_MENU(KQ_WITH_NOTE, KQ_WITH_TASK)};
constexpr int kCentral17[] = {KQ_CENTRAL_MENU(KQ_WITHOUT_NOTE, KQ_WITHOUT_TASK)};
constexpr int kCentral18[] = {KQ_CENTRAL_MENU(KQ_WITH_NOTE, KQ_WITHOUT_TASK)};
constexpr int kCentral19[] = {KQ_CENTRAL_MENU(KQ_WITHOUT_NOTE, KQ_WITH_TASK)};
constexpr int kEmpty[] = {c::kAddTopicFromPopup, c::kInsertFloatingFromPopup, c::kInsertPictureFromPopup, kSep,
                          c::kEditPaste,          c::kEditSelectAll,           kSep,                       c::kFormatBackground,
                          c::kZoomFitMap};
constexpr int kTextNote[] = {c::kEditCut, c::kEditCopy, c::kEditPaste, kSep, c::kEditSelectAll, kSep, c::kViewShowNote};
constexpr int kClipartNoTopic[] = {c::kClipartInsertAsPicture, c::kClipartCopy};
constexpr int kClipartWithTopic[] = {c::kClipartInsertAsPicture, c::kClipartAddToTopic, c::kClipartCopy};

#undef KQ_WITH_NOTE
#undef KQ_WITHOUT_NOTE
#undef KQ_WITH_TASK
#undef KQ_WITHOUT_TASK
#undef KQ_TOPIC_MENU
#undef KQ_CALLOUT_MENU
#undef KQ_OUTLINE_MENU
#undef KQ_CENTRAL_MENU

// The position is the menu ID, so a list may not be moved or dropped alone. The lines hold eight
// entries each: the second starts at ID 8 with kCallout8, the third at ID 16 with kCentral16. An
// entry too few would still compile and leave an empty span at the end.
constexpr std::array<std::span<int const>, kq_context_menu::kCount> kMenus = {
    kTopic0,    kTopic1,    kTopic2,    kTopic3,    kRelation,  kCallout5, kCallout6,       kCallout7,
    kCallout8,  kShape,     kAttachedShape, kPageBar, kOutline12, kOutline13, kOutline14,    kOutline15,
    kCentral16, kCentral17, kCentral18, kCentral19, kEmpty,     kTextNote, kClipartNoTopic, kClipartWithTopic,
};

}  // namespace kq_context_menus

// The span points into static arrays, so a caller may keep it and has nothing to free.
std::span<int const> KQContextMenu(int menuId)
{
    // The range is tested before the cast, since a negative ID would turn into a huge index.
    if (menuId < 0 || menuId >= kq_context_menu::kCount)
        return {};
    return kq_context_menus::kMenus[static_cast<std::size_t>(menuId)];
}
