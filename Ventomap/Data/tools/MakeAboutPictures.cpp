// Draws the About box's pictures into Shell/Window/Resources, where the
// window layer's resource bundle takes them: "about.png", the project's
// sign (a small map of coloured topics around a centre), and
// "about_credits.png", the tall credits picture that scrolls in the box,
// naming the libraries the program uses with their licences. Run it
// (target update_about_pictures) after changing the credits; the output is
// committed.
// Usage: MakeAboutPictures FOLDER

#include <cairo.h>
#include <pango/pangocairo.h>

#include <cmath>
#include <iostream>
#include <string>
#include <vector>

namespace {

// One entry of the credits picture: the library in bold, its licence in smaller type below.
struct SCredit {
    const char* library;
    const char* licence;
};

// What the program is built on, in the order a reader meets it.
const std::vector<SCredit> kCredits = {
    {"GTK 4 and gtkmm", "GNU LGPL 2.1 or later"},
    {"GLib, GIO and glibmm", "GNU LGPL 2.1 or later"},
    {"Cairo", "GNU LGPL 2.1 or Mozilla Public License 1.1"},
    {"Pango and HarfBuzz", "GNU LGPL 2.0 or later; MIT"},
    {"Fontconfig", "MIT-style licence"},
    {"GdkPixbuf", "GNU LGPL 2.1 or later"},
    {"libxml2", "MIT licence"},
    {"ICU", "Unicode License"},
    {"zlib and minizip", "zlib licence"},
    {"libpng", "libpng licence"},
    {"giflib", "MIT licence"},
    {"libical", "GNU LGPL 2.1 or Mozilla Public License 2.0"},
    {"Enchant", "GNU LGPL 2.1 or later"},
    {"Hunspell dictionaries", "their own licences (GPL, LGPL, MPL)"},
    {"libcanberra", "GNU LGPL 2.1 or later"},
    {"DejaVu and Liberation fonts", "free font licences"},
};

constexpr int kCreditsWidth = 300;
// The side of the square sign in pixels. The radii in Sign are fixed to suit it: a topic reaches
// 33 + 10 = 43 from the centre, and 48 are available.
constexpr int kSignSize = 96;

// Draws a text centred in a box whose top left corner is (x, y); y is the top of the text, not its
// baseline. A text wider than the box wraps into further lines. The grey runs from 0, black, to 1,
// white.
void Text(cairo_t* cr, const std::string& text, const char* font, double x, double y, int width, double grey)
{
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* description = pango_font_description_from_string(font);
    pango_layout_set_font_description(layout, description);
    // Pango counts in units of 1/PANGO_SCALE, so a width in pixels has to be scaled up.
    pango_layout_set_width(layout, width * PANGO_SCALE);
    pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
    pango_layout_set_text(layout, text.c_str(), -1);
    cairo_set_source_rgb(cr, grey, grey, grey);
    cairo_move_to(cr, x, y);
    pango_cairo_show_layout(cr, layout);
    // The layout holds its own copy of the description, so the two can be released in either
    // order.
    pango_font_description_free(description);
    g_object_unref(layout);
}

// Takes over the surface: it is destroyed whether or not the file could be written, and the caller
// must not use it afterwards.
bool Write(cairo_surface_t* surface, const std::string& path)
{
    const bool written = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    if (!written) std::cerr << "MakeAboutPictures: cannot write " << path << "\n";
    return written;
}

bool Credits(const std::string& folder)
{
    constexpr double kTop = 16.0;
    constexpr double kHeading = 34.0;
    constexpr double kLine = 38.0;
    // The height follows the table, so a new entry lengthens the picture by 38. The 16 entries
    // give 16 + 68 + 608 + 24 = 716 pixels, the last 24 being the space at the bottom.
    const int height = static_cast<int>(kTop + kHeading * 2 + kLine * kCredits.size() + 24);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kCreditsWidth, height);
    cairo_t* cr = cairo_create(surface);
    double y = kTop;
    Text(cr, "Ventomap", "DejaVu Sans Bold 14", 0, y, kCreditsWidth, 0.15);
    y += kHeading;
    Text(cr, "is built with", "DejaVu Sans 9", 0, y, kCreditsWidth, 0.35);
    y += kHeading;
    for (const SCredit& credit : kCredits) {
        Text(cr, credit.library, "DejaVu Sans Bold 10", 0, y, kCreditsWidth, 0.2);
        Text(cr, credit.licence, "DejaVu Sans 8", 0, y + 16, kCreditsWidth, 0.4);
        y += kLine;
    }
    // The context holds a reference to the surface; it goes first, so that Write drops the last
    // one.
    cairo_destroy(cr);
    return Write(surface, folder + "/about_credits.png");
}

// Draws the lines and topics first and the centre disc over them, which hides the inner ends of
// the lines. What is not painted stays transparent, because a new ARGB32 surface starts out
// cleared.
bool Sign(const std::string& folder)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSignSize, kSignSize);
    cairo_t* cr = cairo_create(surface);
    const double centre = kSignSize / 2.0;
    const double colours[][3] = {{0.91, 0.36, 0.25}, {0.98, 0.72, 0.18}, {0.30, 0.69, 0.36},
                                 {0.20, 0.55, 0.85}, {0.58, 0.36, 0.78}, {0.90, 0.40, 0.62}};
    // Must not exceed the rows of colours, which the loop indexes with it.
    constexpr int kTopics = 6;
    cairo_set_line_width(cr, 3.0);
    for (int i = 0; i < kTopics; ++i) {
        // The topics stand 60 degrees apart. Taking off a quarter turn puts the first one at the
        // top, since y grows downwards: i = 0 gives (48, 15) and i = 3 gives (48, 81).
        const double angle = 2.0 * M_PI * i / kTopics - M_PI / 2.0;
        const double x = centre + std::cos(angle) * 33.0;
        const double y = centre + std::sin(angle) * 33.0;
        cairo_set_source_rgb(cr, colours[i][0], colours[i][1], colours[i][2]);
        cairo_move_to(cr, centre, centre);
        cairo_line_to(cr, x, y);
        // Stroking also clears the path, so the disc that follows is not joined to the line.
        cairo_stroke(cr);
        cairo_arc(cr, x, y, 10.0, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    cairo_set_source_rgb(cr, 0.16, 0.20, 0.30);
    cairo_arc(cr, centre, centre, 17.0, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    // A "V" of two strokes in the centre.
    cairo_set_line_width(cr, 4.0);
    cairo_move_to(cr, centre - 8, centre - 7);
    cairo_line_to(cr, centre, centre + 8);
    cairo_line_to(cr, centre + 8, centre - 7);
    cairo_stroke(cr);
    cairo_destroy(cr);
    return Write(surface, folder + "/about.png");
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: MakeAboutPictures <resources folder>\n";
        return 2;
    }
    // When the sign cannot be written, the credits are not attempted. The exit code is then 1,
    // while 2 stands for a wrong call.
    const bool written = Sign(argv[1]) && Credits(argv[1]);
    return written ? 0 : 1;
}
