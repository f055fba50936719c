#pragma once
// The six clipboard formats of the system, registered at start-up in this
// order (so their numbers are 1 to 6): clipart, symbols and branches of
// the palettes and the map, then text, pictures and rich text.

extern unsigned cbdf_id_CBF_KQ_CLIPART;
extern unsigned cbdf_id_CBF_KQ_QSYMBOL;
extern unsigned cbdf_id_CBF_KQ_BRANCH;
extern unsigned cbdf_id_QK_UNICODE_STRING;
extern unsigned cbdf_id_QK_IMAGE;
extern unsigned cbdf_id_QK_RTF_TEXT;

// Registers them once with the process-wide registry; later calls do
// nothing.
void RegisterClipboardFormats();
