#pragma once
// The font map rich texts are laid out with, and the face each font name
// of a text resolves to. The main thread lays out with the shared map; a
// thread of its own needs a map of its own (a Pango font map is not to be
// used from two threads), made like the shared one, so a text measures the
// same wherever it is measured.

#include <memory>
#include <string>
#include <unordered_map>

class GYFontMap;

class RichTextFonts {
public:
    // Over the shared font map: the main thread's, made on first use.
    static RichTextFonts& Shared();

    // Over a font map of its own, configured as the shared one is; may be
    // made and used on any one thread.
    RichTextFonts();
    explicit RichTextFonts(GYFontMap const& map);
    ~RichTextFonts();
    RichTextFonts(RichTextFonts const&) = delete;
    RichTextFonts& operator=(RichTextFonts const&) = delete;

    GYFontMap const& Map() const { return *m_map; }

    // The face a run's font name draws with: the family or alias the font
    // map knows, else the default face.
    std::string const& FamilyFor(std::u16string const& name);

private:
    std::unique_ptr<GYFontMap> m_own;
    GYFontMap const* m_map;
    std::unordered_map<std::u16string, std::string> m_families;
};
