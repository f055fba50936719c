// The Format window's saved state read from a damaged or foreign
// preferences file: what it reads is a pane there is and a positive
// height, and saving it and reading it back gives the same state.

#include "FuzzCheck.h"
#include "KQFormatWindowState.h"
#include "PreferencesFileSupport.h"

#include <cstddef>
#include <cstdint>

namespace {

using kq_format_window::Frame;
using kq_format_window::Saved;

bool Same(Saved const& a, Saved const& b)
{
    return a.pane == b.pane && a.visible == b.visible && a.frame.x == b.frame.x && a.frame.y == b.frame.y &&
           a.frame.width == b.frame.width && a.frame.height == b.frame.height;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    static fuzz::PreferencesFile const preferences;
    Frame const current{12.0, 34.0, 300.0, 400.0};
    preferences.Write(data, size);
    fuzz::PreferencesFile::Open();
    Saved const read = kq_format_window::Load(current);
    FUZZ_CHECK(read.pane >= 0 && read.pane < kq_format_window::kPaneCount);
    FUZZ_CHECK(read.frame.height > 0.0);
    FUZZ_CHECK(read.frame.width == current.width);
    bool const saved = kq_format_window::Save(read.pane, read.frame, read.visible);
    fuzz::PreferencesFile::Close();
    if (saved) {
        fuzz::PreferencesFile::Open();
        FUZZ_CHECK(Same(kq_format_window::Load(current), read));
        fuzz::PreferencesFile::Close();
    }
    return 0;
}
