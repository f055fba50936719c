#pragma once
// Hand-made RTF texts in the dialects the reader meets: each is small, but
// carries the constructs its writer is known for.

#include <string_view>

namespace rtf_fixtures {

// The older Mac writer: "\mac", a font table without braces around its
// entries, "\'hh" in MacRoman, paragraphs as a backslash before the line
// break, "\uc0\uN".
inline constexpr std::u16string_view kOlderMac =
    u"{\\rtf1\\mac\\ansicpg10000\\cocoartf824\\cocoasubrtf410\n"
    u"{\\fonttbl\\f0\\fswiss\\fcharset77 Helvetica;\\f1\\fnil\\fcharset77 Monaco;}\n"
    u"{\\colortbl;\\red255\\green255\\blue255;\\red255\\green0\\blue0;}\n"
    u"\\pard\\tx560\\tx1120\\ql\\qnatural\n"
    u"\n"
    u"\\f0\\fs24 \\cf0 Caf\\'8e au lait\\\n"
    u"\\pard\\qc\n"
    u"\\f1\\b\\fs36 \\cf2 na\\'95ve \\uc0\\u8364 \\uc1 \\u8212 -}";

// A word processor's: entries in braces with "\*" groups inside, a stylesheet,
// document information, a double-byte font (its name in its own character
// set) whose second bytes may come as plain characters, a field whose result
// is kept, "\highlight".
inline constexpr std::u16string_view kWord =
    u"{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat\\deflang1033"
    u"{\\fonttbl{\\f0\\froman\\fprq2\\fcharset0{\\*\\panose 02020603050405020304}Times New Roman;}"
    u"{\\f1\\fmodern\\fprq1\\fcharset128 \\'82\\'6c\\'82r Gothic{\\*\\falt Gothic};}}\r\n"
    u"{\\colortbl ;\\red0\\green0\\blue255;\\red255\\green255\\blue0;}\r\n"
    u"{\\stylesheet{ Normal;}{\\s1 heading 1;}}\r\n"
    u"{\\info{\\title Secret}{\\author Someone}}\r\n"
    u"{\\*\\generator Riched20 10.0;}\\viewkind4\\uc1 \r\n"
    u"\\pard\\sa200\\sl276\\slmult1\\qj\\f0\\fs22\\lang9 Price \\'80 5 {\\b bold}\\par\r\n"
    u"\\f1\\fs20\\'82\\'a0\\'83e\\par\r\n"
    u"{\\field{\\*\\fldinst{HYPERLINK \"http://example.com/\"}}{\\fldrslt{\\ul\\cf1\\highlight2 link}}}"
    u"\\f0\\fs22\\par\r\n}\r\n";

// A small editor's: "\ansicpg1251" with a Cyrillic character set, a
// character outside the Basic Multilingual Plane as a negative "\u" pair,
// "\tab" and "\line".
inline constexpr std::u16string_view kWordPad =
    u"{\\rtf1\\ansi\\ansicpg1251\\deff0\\nouicompat\\deflang1049"
    u"{\\fonttbl{\\f0\\fnil\\fcharset204 Calibri;}{\\f1\\fnil\\fcharset0 Segoe UI Emoji;}}\r\n"
    u"{\\*\\generator Riched20 10.0.19041}\\viewkind4\\uc1 \r\n"
    u"\\pard\\sa200\\sl276\\slmult1\\f0\\fs22\\lang25\\'cf\\'f0\\'e8\\'e2\\'e5\\'f2 "
    u"\\f1\\u-10179?\\u-8704?\\f0  x\\tab y\\line z\\par\r\n}\r\n";

// An office suite's: "\deff" with "\plain", "\u" with "\'hh" fallbacks,
// a double-byte character set, bookmarks, a picture with binary data that
// holds braces.
inline constexpr std::u16string_view kOffice =
    u"{\\rtf1\\ansi\\deff4\\adeflang1025\n"
    u"{\\fonttbl{\\f0\\froman\\fprq2\\fcharset0 Times New Roman;}"
    u"{\\f4\\fswiss\\fprq2\\fcharset0 Liberation Sans{\\*\\falt Arial};}"
    u"{\\f5\\fnil\\fprq2\\fcharset134 SimSun;}}\n"
    u"{\\colortbl;\\red0\\green0\\blue0;\\red197\\green0\\blue11;}\n"
    u"{\\stylesheet{\\s0\\snext0\\hich\\af4\\dbch\\af5\\loch\\f4\\fs24 Default Paragraph Style;}}\n"
    u"{\\*\\generator LibreOffice/7.4}{\\info{\\creatim\\yr2024\\mo1\\dy2}}\\deftab709\n"
    u"{\\*\\pgdsctbl\n{\\pgdsc0\\pgdscuse451\\pgwsxn11906 Default Page Style;}}\n"
    u"\\pard\\plain \\s0\\hich\\af4\\dbch\\af5\\loch\\f4\\fs24\\qc{\\cf2\\i\\strike Gr\\u252\\'fc\\u223\\'dfe}"
    u"{\\f5\\'c4\\'e3}{\\*\\bkmkstart mark}{\\*\\bkmkend mark}\n"
    u"\\par \\pard\\plain \\s0\\loch\\f4\\fs24{\\pict\\pngblip\\picw2\\pich2 89504e470d0a\\bin4 {}{}}\n"
    u"\\par }";

}  // namespace rtf_fixtures
