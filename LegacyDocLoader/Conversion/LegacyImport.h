#pragma once
// The import of an older document as the loader's two entries run it: one
// import's records are held by a process-wide converter until shutdown.
// The application calls Import, reads the pages the caller's vector then
// holds, and calls Shutdown while that vector still exists; one import at
// a time, on the caller's thread.

#include <functional>
#include <vector>

class CMFConversion;
struct VORE_TOPIC;

namespace legacy_import {

using Pages = std::vector<std::vector<VORE_TOPIC*>*>;

// 1 when the document opened and every page was converted into out; 0
// when it did not open (out untouched), and 0 when anything failed on the
// way, with the pages converted so far left in out for Shutdown. Nothing
// is thrown.
int Import(char const* utf8Path, Pages* out);
// The same with a conversion of one's own (the tests' way of making one
// fail midway); convert is handed the converter made for the document.
int ImportWith(char const* utf8Path, Pages* out, std::function<void(CMFConversion&)> const& convert);
// Frees the converter with every record, inner vector and bitmap it made,
// and empties the caller's vector; nothing without a converter.
void Shutdown();
// Whether an import's records are held.
bool HoldsImport();
// The main display's dots per inch, which the pictures' scale and the
// offsets follow; until set (and for nonsense) 72.
void SetDisplayResolution(double dpi);

}  // namespace legacy_import
