#pragma once
// Reads the whole screen of a display through a connection of its own,
// kept open for the session: a screenshot is one request to the server,
// where starting a screenshot program for each took the test more
// processor time than most of what it waited for.

#include <cstdint>
#include <string>
#include <vector>

struct _XDisplay;

namespace window_test {

class ScreenReader {
public:
    explicit ScreenReader(std::string display);
    ~ScreenReader();
    ScreenReader(ScreenReader const&) = delete;
    ScreenReader& operator=(ScreenReader const&) = delete;

    // The screen as rows of red, green and blue bytes; false (and nothing
    // read) when the display could not be reached or read.
    bool Read(int& width, int& height, std::vector<std::uint8_t>& rgb);

private:
    std::string m_displayName;
    _XDisplay* m_display = nullptr;
};

}  // namespace window_test
