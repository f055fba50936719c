/*
 * Checks the conversion between absolute paths and paths relative to a document, in tables for
 * each direction and then as a round trip. The document's own file name counts as one level, so a
 * file beside the document starts with a single "../". Inputs that cannot be converted are
 * expected back unchanged.
 */
#include "IKQAppFunctions.h"

#include <gtest/gtest.h>

namespace {

// Four levels deep with the file name, so four "../" reach the root.
const std::wstring kBase = L"/Users/a/Maps/plan.wqzv";

// A path, the document it is relative to, and what the conversion answers.
struct PathCase {
    std::wstring path;
    std::wstring base;
    std::wstring expected;
};

}  // namespace

TEST(DocumentRelativePath, RelativeFormsOfPaths)
{
    // The number of "../" is the count of document levels after the last shared folder: for
    // /Users/b/x.png only Users is shared, leaving a, Maps and plan.wqzv, hence three. Folders are
    // compared as whole names, so ab and abc differ. Without a final slash the last name is
    // treated as a file, so /Users/a/Maps gives "../../Maps", not "../".
    const PathCase cases[] = {
        {L"/Users/a/Maps/pic.png", kBase, L"../pic.png"},
        {L"/Users/a/Maps/Pictures/deep/x.png", kBase, L"../Pictures/deep/x.png"},
        {L"/Users/a/Pictures/x.png", kBase, L"../../Pictures/x.png"},
        {L"/Users/b/x.png", kBase, L"../../../b/x.png"},
        {L"/Volumes/c/Users/a/x.png", kBase, L"../../../../Volumes/c/Users/a/x.png"},
        {L"/Users/abc/x.png", L"/Users/ab/plan.wqzv", L"../../abc/x.png"},
        {L"/Users/a/Maps", kBase, L"../../Maps"},
        {L"/Users/a/Maps/", kBase, L"../"},
        // Linux file names differ by case: these are different folders.
        {L"/users/a/maps/pic.png", kBase, L"../../../../users/a/maps/pic.png"},
        {L"/Users/a/maps/pic.png", kBase, L"../../maps/pic.png"},
        // Left as they are.
        {L"../pic.png", kBase, L"../pic.png"},
        {L"  ../pic.png", kBase, L"  ../pic.png"},
        {L"/Users/a/Maps/pic.png", L"", L"/Users/a/Maps/pic.png"},
        {L"pic.png", kBase, L"pic.png"},
        {L"/x/pic.png", L"plan.wqzv", L"/x/pic.png"},
        {L"", kBase, L""},
    };
    for (const PathCase& c : cases)
        EXPECT_EQ(IKQAppFunctions::BuildRelativeFilePath(c.path, c.base), c.expected) << c.path << " / " << c.base;
}

TEST(DocumentRelativePath, AbsoluteFormsOfPaths)
{
    // Each "../" removes one level from the document's path, its file name first. Leading spaces
    // are skipped, but "./" is not converted. With the base plan.wqzv there is only one level to
    // remove, so the second "../" changes nothing.
    const PathCase cases[] = {
        {L"../pic.png", kBase, L"/Users/a/Maps/pic.png"},
        {L"  ../pic.png", kBase, L"/Users/a/Maps/pic.png"},
        {L"../../Pictures/x.png", kBase, L"/Users/a/Pictures/x.png"},
        {L"../../../../Volumes/c/x.png", kBase, L"/Volumes/c/x.png"},
        // ".." beyond the root stays at the root.
        {L"../../../../../../etc/x.png", kBase, L"/etc/x.png"},
        {L"../../x.png", L"plan.wqzv", L"x.png"},
        // Left as they are.
        {L"/Users/a/pic.png", kBase, L"/Users/a/pic.png"},
        {L"pic.png", kBase, L"pic.png"},
        {L"./pic.png", kBase, L"./pic.png"},
        {L"../pic.png", L"", L"../pic.png"},
    };
    for (const PathCase& c : cases)
        EXPECT_EQ(IKQAppFunctions::BuildAbsoluteFilePath(c.path, c.base), c.expected) << c.path << " / " << c.base;
}

TEST(DocumentRelativePath, RelativeAndBackAgain)
{
    for (const wchar_t* path : {L"/Users/a/Maps/pic.png", L"/Users/a/Pictures/x.png", L"/Users/b/x.png",
                                L"/Volumes/c/Users/a/x.png", L"/Users/a/Maps/sub/deeper/file name.pdf"}) {
        // The relative form must also be recognised as document-relative, and converting it back
        // must give exactly the starting path, including the space in the last file name.
        const std::wstring relative = IKQAppFunctions::BuildRelativeFilePath(path, kBase);
        EXPECT_TRUE(IKQAppFunctions::IsDocumentRelativePath(relative)) << path;
        EXPECT_EQ(IKQAppFunctions::BuildAbsoluteFilePath(relative, kBase), path);
    }
}
