#include "AttributedText.h"

#include "RtfPlainText.h"

namespace platform::text {

AttributedText AttributedText::FromRtf(PlatformString rtf)
{
    AttributedText text(PlatformString(RtfPlainText::Read(rtf.Units())));
    text.m_rtf = std::move(rtf);
    return text;
}

PlatformString AttributedText::ToRtf() const
{
    if (m_rtf) return *m_rtf;
    return PlatformString(RtfPlainText::Write(m_string.Units()));
}

}  // namespace platform::text
