#pragma once
// Assertions and traces of the companions: a failed assertion prints its
// text on the standard output and aborts the process; a trace only prints.

#include <cwchar>

void QKAssertTraceA(bool condition, char const* format, ...) __attribute__((format(printf, 2, 3)));
void QKAssertTraceW(bool condition, wchar_t const* format, ...);
// The condition, after QKAssertTraceA with "Assertion failed!\n".
bool QKAssert(bool condition);
// What vprintf or vwprintf returns.
int QKTraceA(char const* format, ...) __attribute__((format(printf, 1, 2)));
int QKTraceW(wchar_t const* format, ...);
