// A calendar file of the store as the calendar export library reads it:
// parsed with libical, its UID and title taken, its events removed as an
// overwrite removes them, and written out again.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "CQKiCalStore.h"
#include "FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    if (size > 1 << 20)
        return 0;
    IcalComponentPtr calendar = CQKiCalStore::Parse(std::string(reinterpret_cast<char const*>(data), size));
    if (calendar == nullptr)
        return 0;
    std::string const uid = CQKiCalStore::UIDOf(calendar.get());
    std::string const title = CQKiCalStore::TitleOf(calendar.get());
    FUZZ_CHECK(uid.size() <= size && title.size() <= size);
    CQKiCalStore::RemoveEvents(calendar.get());
    FUZZ_CHECK(icalcomponent_count_components(calendar.get(), ICAL_VEVENT_COMPONENT) == 0);
    char* text = icalcomponent_as_ical_string_r(calendar.get());
    FUZZ_CHECK(text != nullptr);
    std::free(text);
    return 0;
}
