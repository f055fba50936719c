#pragma once
// The grid control's change flags, cleared when an update bracket opens and
// acted on when it closes.

#include "QKTypes.h"

struct CQKGDynamicFlags {
  enum EQKWord { kRowsChanged = 0, kColumnsChanged = 1, kContentFrameChanged = 2, kWordCount = 3 };

  QKULong words[kWordCount] = {0, 0, 0};

  void Reset() {
    for (QKULong& word : words) word = 0;
  }
};
