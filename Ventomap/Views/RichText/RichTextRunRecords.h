#pragma once
// The run records the rich-text service hands out (QKRTFTextBlockFontInfo):
// one per run of equal attributes in text order, or one per run of an equal
// value of one attribute, their lengths summing to the text's.

#include <vector>

#include "AttributedText.h"
#include "QKRTFTextBlockFontInfo.h"

class RichTextRunRecords {
public:
    enum class Attribute {
        All,            // every field
        Font,           // name, size, italic and bold
        Underline,
        Strikethrough,
        Color,          // black where a run has none
        BackColor,      // white where a run has none
    };

    // Appends to the list (the caller frees the records); nothing for an
    // empty text.
    static void Append(platform::text::AttributedText const& text, Attribute attribute,
                       std::vector<QKRTFTextBlockFontInfo*>& list);
};
