/*
 * Prints through the variadic forms of printf and aborts when a checked condition is false. As
 * these are functions and not macros, their arguments are evaluated even when the condition holds.
 */
#include "QKAssertTrace.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

void QKAssertTraceA(bool condition, char const* format, ...)
{
    if (condition)
        return;
    va_list arguments;
    va_start(arguments, format);
    std::vprintf(format, arguments);
    va_end(arguments);
    // abort need not flush open streams, so without this the message could be lost.
    std::fflush(stdout);
    std::abort();
}

void QKAssertTraceW(bool condition, wchar_t const* format, ...)
{
    if (condition)
        return;
    va_list arguments;
    va_start(arguments, format);
    std::vwprintf(format, arguments);
    va_end(arguments);
    std::fflush(stdout);
    std::abort();
}

bool QKAssert(bool condition)
{
    QKAssertTraceA(condition, "Assertion failed!\n");
    // Reached only with a true condition, since a false one has aborted above.
    return condition;
}

int QKTraceA(char const* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    int const written = std::vprintf(format, arguments);
    va_end(arguments);
    return written;
}

int QKTraceW(wchar_t const* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    int const written = std::vwprintf(format, arguments);
    va_end(arguments);
    return written;
}
