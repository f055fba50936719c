#pragma once
// The spelling dialog's data: nothing of its own beyond the dialog data's
// target flag.

#include "CQKDlgData.h"

class CKQSpellCheckDlgData : public CQKDlgData {};
