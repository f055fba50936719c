#pragma once
// What the text-note palette keeps in the "Preferences" block between
// runs: its frame ("TN_Origin_X", "TN_Origin_Y", "TN_Size_Width",
// "TN_Size_Height", whole screen points) beside the visibility the
// palettes keep ("TN_Visible"). The frame counts only as a set of four:
// with one of them missing the window keeps its layout's size.

#include <optional>

namespace kq_text_note_state {

struct Frame {
    double x = 0.0;
    double y = 0.0;
    double width = 0.0;
    double height = 0.0;
};

// The stored frame; none when the block or one of the four is missing, or
// the size is not positive.
std::optional<Frame> Load();
// Writes the frame and the visibility; false when the preferences could
// not be stored.
bool Save(Frame const& frame, bool visible);

}  // namespace kq_text_note_state
