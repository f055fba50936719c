#pragma once
// Writes attributed text as RTF, always in one dialect, so that a text
// written, read and written again gives the same bytes:
//
//   {\rtf1\mac\ansicpg10000\uc1
//   {\fonttbl\f0\fswiss\fcharset77 Helvetica;...}
//   {\colortbl;\red255\green0\blue0;...}
//   {\*\vmligatures 0 5 0;...}           (only with ligatures set)
//   \pard\f0\fs24 text\b bold\b0 ...}
//
// Fonts are numbered in order of first use, colours likewise after the
// automatic one. The body is one line at the top level with no groups:
// attribute changes are toggles and numbers where a run starts, and every
// numeric control ends at a blank or a backslash. "\", "{", "}" are written
// as "\'5c", "\'7b", "\'7d", so that the only braces are the structure's and
// no text can pass for a control word; characters outside printable ASCII
// are "\uN?" per UTF-16 unit (N signed). The baseline is "\upN" or "\dnN"
// (half points), character spacing "\expndtwN" (twentieths of a point),
// kerning off "\kerning0"; ligatures other than the font's own have no
// word, so a starred table of ours in the header lists their ranges.

#include "AttributedText.h"

#include <string>

namespace platform::rtf {

class RtfWriter {
public:
    static std::u16string Write(const text::AttributedText& text);
};

}  // namespace platform::rtf
