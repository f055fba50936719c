/*
 * Moves calendars between .ics files in one folder and libical component trees. Listing and
 * finding share one path: sorted file names, a bounded read, a parse, then the UID, and a file
 * that yields no calendar is passed over. Nothing is cached between calls, so changes on disk show
 * up at the next one. Saving serialises the whole tree, not just the changed events.
 */
#include "CQKiCalStore.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "UserFolders.h"

namespace {

struct IcalTextFree {
    void operator()(char* text) const { std::free(text); }
};

// The size test comes first because the subtraction would wrap around for a text shorter than the
// ending.
bool EndsWith(std::string const& text, std::string const& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// One write may take only part of the data: if 4 of 10 bytes go out, the next call starts at
// offset 4 with 6 left. An interrupted call is repeated; any other error, or no progress, ends in
// failure.
bool WriteAll(int fd, std::string const& bytes)
{
    std::size_t written = 0;
    while (written < bytes.size()) {
        ssize_t const n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        written += static_cast<std::size_t>(n);
    }
    return true;
}

// Looks only at the calendar's own properties, not at those of its events. The text still belongs
// to the calendar, so callers copy it before the calendar is freed.
char const* FirstText(icalcomponent* calendar, icalproperty_kind kind)
{
    icalproperty* property = icalcomponent_get_first_property(calendar, kind);
    if (property == nullptr)
        return nullptr;
    icalvalue* value = icalproperty_get_value(property);
    return value != nullptr ? icalvalue_get_text(value) : nullptr;
}

}  // namespace

std::vector<std::string> CQKiCalStore::CalendarFiles() const
{
    std::vector<std::string> files;
    DIR* folder = ::opendir(m_folder.c_str());
    if (folder == nullptr)
        return files;
    while (dirent* entry = ::readdir(folder)) {
        std::string const name = entry->d_name;
        // Files being written start with a dot and are no calendars yet.
        if (name.empty() || name[0] == '.' || !EndsWith(name, ".ics"))
            continue;
        files.push_back(m_folder + "/" + name);
    }
    ::closedir(folder);
    // readdir promises no order. Sorting also settles which file Find returns when two carry the
    // same UID: the first by name.
    std::sort(files.begin(), files.end());
    return files;
}

std::optional<std::string> CQKiCalStore::ReadFile(std::string const& path)
{
    // O_NOFOLLOW makes the open fail when the last part of the path is a symbolic link.
    int const fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return std::nullopt;
    struct stat info {};
    std::optional<std::string> text;
    // The check uses the open descriptor, so it concerns the very file being read. A file of
    // exactly 16777216 bytes still passes.
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= kMaxCalendarFileBytes) {
        std::string bytes(static_cast<std::size_t>(info.st_size), '\0');
        std::size_t got = 0;
        while (got < bytes.size()) {
            ssize_t const n = ::read(fd, bytes.data() + got, bytes.size() - got);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            got += static_cast<std::size_t>(n);
        }
        // If the file shrank after fstat, this cuts off the unused zero bytes.
        bytes.resize(got);
        text = std::move(bytes);
    }
    ::close(fd);
    return text;
}

IcalComponentPtr CQKiCalStore::Parse(std::string const& text)
{
    // A library must not end the program over a bad file.
    icalerror_set_errors_are_fatal(0);
    IcalComponentPtr component(icalparser_parse_string(text.c_str()));
    // Text with several top-level components comes back under a different root kind, so it is
    // refused too, and the pointer frees the tree.
    if (component == nullptr || icalcomponent_isa(component.get()) != ICAL_VCALENDAR_COMPONENT)
        return nullptr;
    return component;
}

std::string CQKiCalStore::UIDOf(icalcomponent* calendar)
{
    char const* uid = FirstText(calendar, ICAL_UID_PROPERTY);
    return uid != nullptr ? uid : std::string();
}

std::string CQKiCalStore::TitleOf(icalcomponent* calendar)
{
    char const* title = FirstText(calendar, ICAL_NAME_PROPERTY);
    return title != nullptr ? title : std::string();
}

std::vector<CQKiCalendarInfo> CQKiCalStore::Calendars() const
{
    std::vector<CQKiCalendarInfo> calendars;
    for (std::string const& path : CalendarFiles()) {
        auto const text = ReadFile(path);
        IcalComponentPtr calendar = text ? Parse(*text) : nullptr;
        if (calendar == nullptr)
            continue;
        std::string uid = UIDOf(calendar.get());
        // Find cannot select a calendar without a UID, so it is not offered.
        if (!uid.empty())
            calendars.push_back({TitleOf(calendar.get()), std::move(uid)});
    }
    return calendars;
}

std::optional<CQKiCalStore::Found> CQKiCalStore::Find(std::string const& uid) const
{
    // UIDOf answers an empty string for a calendar without a UID, so an empty search would
    // otherwise match such a file.
    if (uid.empty())
        return std::nullopt;
    for (std::string const& path : CalendarFiles()) {
        auto const text = ReadFile(path);
        IcalComponentPtr calendar = text ? Parse(*text) : nullptr;
        if (calendar != nullptr && UIDOf(calendar.get()) == uid)
            return Found{std::move(calendar), path};
    }
    return std::nullopt;
}

void CQKiCalStore::RemoveEvents(icalcomponent* calendar)
{
    icalcomponent* event = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT);
    while (event != nullptr) {
        // The calendar itself holds the iteration position, so the next event is fetched while the
        // current one is still linked. Removal only detaches an event, which is why it is freed
        // separately.
        icalcomponent* next = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT);
        icalcomponent_remove_component(calendar, event);
        icalcomponent_free(event);
        event = next;
    }
}

bool CQKiCalStore::Prepare() const { return platform::filesystem::MakeFolders(m_folder); }

std::string CQKiCalStore::PathFor(std::string const& uid) const { return m_folder + "/" + uid + ".ics"; }

bool CQKiCalStore::Save(icalcomponent* calendar, std::string const& path)
{
    std::unique_ptr<char, IcalTextFree> text(icalcomponent_as_ical_string_r(calendar));
    if (text == nullptr)
        return false;
    auto const slash = path.rfind('/');
    // The temporary file sits in the same folder, so the rename stays within one file system. For
    // /c/AB.ics the pattern is /c/.AB.ics.XXXXXX, and mkstemp fills in the last six characters.
    std::string temporary = path.substr(0, slash + 1) + "." + path.substr(slash + 1) + ".XXXXXX";
    int const fd = ::mkstemp(temporary.data());
    if (fd < 0)
        return false;
    // The data is forced to disk before the rename, so the final name is not given to contents
    // still waiting to be written.
    bool saved = ::fchmod(fd, 0600) == 0 && WriteAll(fd, text.get()) && ::fsync(fd) == 0;
    // close stands first in the expression so that it runs even after an earlier failure.
    saved = ::close(fd) == 0 && saved;
    saved = saved && ::rename(temporary.c_str(), path.c_str()) == 0;
    if (!saved)
        ::unlink(temporary.c_str());
    return saved;
}
