#pragma once
// The parts of a PresentationML package with one slide per picture: their
// names and their XML. One master with one blank layout and one theme;
// slides of 9,906,000 x 6,858,000 EMU, the 1040 : 720 of the map pictures.

#include <string>

struct SKQPPointDeckInfo;

namespace kq_deck_parts {

constexpr long long kSlideWidth = 9906000;
constexpr long long kSlideHeight = 6858000;

// Where a picture stands on its slide, in EMU: as large as fits, centred.
struct SKQPlacement {
    long long x = 0;
    long long y = 0;
    long long width = kSlideWidth;
    long long height = kSlideHeight;
};
SKQPlacement PlacePicture(int width, int height);

// The parts every presentation holds whatever its slides, by name.
struct SKQPart {
    wchar_t const* name;
    std::string (*xml)();
};
std::string Master();
std::string MasterRelationships();
std::string Layout();
std::string LayoutRelationships();
std::string Theme();
std::string RootRelationships();
constexpr SKQPart kFixedParts[] = {
    {L"_rels/.rels", RootRelationships},
    {L"ppt/slideMasters/slideMaster1.xml", Master},
    {L"ppt/slideMasters/_rels/slideMaster1.xml.rels", MasterRelationships},
    {L"ppt/slideLayouts/slideLayout1.xml", Layout},
    {L"ppt/slideLayouts/_rels/slideLayout1.xml.rels", LayoutRelationships},
    {L"ppt/theme/theme1.xml", Theme},
};

// Slide n (from 1) and its picture.
std::wstring SlideName(int n);
std::wstring SlideRelationshipsName(int n);
std::wstring MediaName(int n);
std::string Slide(SKQPlacement const& placement);
std::string SlideRelationships(int n);

// The parts that list the slides, written once all are known.
std::string ContentTypes(int slides);
std::string Presentation(int slides);
std::string PresentationRelationships(int slides);
std::string CoreProperties(SKQPPointDeckInfo const& info);
std::string AppProperties(int slides);

}  // namespace kq_deck_parts
