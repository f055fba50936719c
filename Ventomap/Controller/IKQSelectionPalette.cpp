#include "IKQSelectionPalette.h"

#include <algorithm>

namespace selection_palettes {

// The palettes of the process: they are the application's, shared by every
// document, so the list is too.
std::vector<IKQSelectionPalette*>& Living()
{
    static std::vector<IKQSelectionPalette*> palettes;
    return palettes;
}

}  // namespace selection_palettes

IKQSelectionPalette::IKQSelectionPalette()
{
    selection_palettes::Living().push_back(this);
}

IKQSelectionPalette::~IKQSelectionPalette()
{
    auto& living = selection_palettes::Living();
    living.erase(std::remove(living.begin(), living.end(), this), living.end());
}

void IKQSelectionPalette::PageGone(CKQVozuDevViewController const* page)
{
    // A copy: a palette may be deleted by what it does meanwhile.
    std::vector<IKQSelectionPalette*> const palettes = selection_palettes::Living();
    for (IKQSelectionPalette* palette : palettes)
        if (std::find(selection_palettes::Living().begin(), selection_palettes::Living().end(), palette) !=
            selection_palettes::Living().end())
            palette->ForgetPage(page);
}
