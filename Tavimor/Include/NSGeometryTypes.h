#pragma once
// Single-precision geometry of the host's windowing bridge: windows and
// views are measured in floats, and the bridges keep that precision so
// that positions handed to and from them round the same way.

struct NSPoint {
  float x = 0.0f;
  float y = 0.0f;
};

struct NSSize {
  float width = 0.0f;
  float height = 0.0f;
};

struct NSRect {
  NSPoint origin;
  NSSize size;
};
