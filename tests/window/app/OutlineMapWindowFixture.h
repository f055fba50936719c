#pragma once
// A window test over one map of our writer, made from an outline and shown
// in its window: the facts saved by Ctrl+S are read back through MapFacts.

#include "DocumentWindowFixture.h"

#include <sstream>

namespace window_test {

class OutlineMapWindowTest : public DocumentWindowTest {
protected:
    // Writes the outline's map under HOME and opens it.
    bool OpenMap(std::string const& name, std::string const& topics)
    {
        map = Map(name, topics);
        title = name;
        return Start();
    }

    // Starts the program on the map and waits for it to be drawn.
    bool Start()
    {
        session->Start({map.string()});
        window = session->WaitForWindow("^" + title + " - Page-?1$");
        if (window.empty())
            return false;
        SGeometry const geometry = session->Geometry(window);
        return session
            ->WaitForPicture(
                [&](Screenshot const& shot) {
                    SArea const area = MapArea(shot, geometry);
                    shownMap = area;
                    return !area.Empty() &&
                           !Drawn(shot, {area.left + 2, area.top + 2, area.right - 2, area.bottom - 2}).Empty();
                },
                kPatience)
            .has_value();
    }

    bool WaitForChange() const { return !session->WaitForWindow("^\\*" + title + " - Page-?1$").empty(); }

    // Saves with Ctrl+S once the window shows a change; the facts of the
    // file written.
    std::string SavedFacts() const
    {
        if (!WaitForChange())
            return "(no change shown)";
        session->Key(window, "ctrl+s");
        if (session->WaitForWindow("^" + title + " - Page-?1$").empty())
            return "(not saved)";
        return MapFacts(map);
    }

    static bool Has(std::string const& facts, std::string const& line)
    {
        return ("\n" + facts).find("\n" + line + "\n") != std::string::npos;
    }

    // The first fact line that starts so ("(none)" when none).
    static std::string Line(std::string const& facts, std::string const& start)
    {
        std::istringstream lines(facts);
        for (std::string line; std::getline(lines, line);)
            if (line.rfind(start, 0) == 0)
                return line;
        return "(none)";
    }

    fs::path map;
    std::string title;
    std::string window;
    SArea shownMap;
};

}  // namespace window_test
