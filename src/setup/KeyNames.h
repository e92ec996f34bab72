#pragma once

#include <QString>

namespace lotavo::ui {

// The name a key field shows for a Windows virtual-key code; empty for a code without one
// (the code is stored all the same).
QString virtualKeyName(int code);

// The hint line as the operator wrote it, naming the draw key actually assigned where it
// names Space ("请按空格键开始抽奖" → "请按PageDown开始抽奖").
QString hintNamingDrawKey(const QString& hint, int drawKey);

}  // namespace lotavo::ui
