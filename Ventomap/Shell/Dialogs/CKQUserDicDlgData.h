#pragma once
// The user dictionary dialog's data: nothing of its own beyond the dialog
// data's target flag.

#include "CQKDlgData.h"

class CKQUserDicDlgData : public CQKDlgData {};
