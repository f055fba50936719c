#pragma once
// Small picture files made for the reader tests, each written without the
// library under test: PNG through libpng, JPEG through gdk-pixbuf, and GIF,
// TIFF and BMP by hand from their file layouts. Every fixture shows the
// same upright picture: the top half red, the bottom half blue, so a reader
// that turns rows over or swaps channels is caught.

#include <string>
#include <vector>

namespace picture_fixtures {

using Bytes = std::vector<unsigned char>;

inline constexpr int kWidth = 8;
inline constexpr int kHeight = 16;

Bytes Png();
Bytes Jpeg();
// Two frames: the picture, then an all-green frame.
Bytes AnimatedGif();
Bytes Tiff();
// Rows stored bottom row first, as the format has them.
Bytes Bmp();
// A BMP header declaring a picture of the size, with no rows behind it.
Bytes BmpDeclaring(int width, int height);

// A private folder for the files of one test, removed with its contents.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(TemporaryFolder const&) = delete;
    TemporaryFolder& operator=(TemporaryFolder const&) = delete;

    std::string const& Path() const { return m_path; }
    // Writes the bytes to the named file in the folder; answers its path.
    std::string Write(std::string const& name, Bytes const& bytes) const;
    std::wstring WidePath(std::string const& name) const;

private:
    std::string m_path;
};

Bytes ReadFile(std::string const& path);

}  // namespace picture_fixtures
