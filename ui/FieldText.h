#pragma once

// moc needs none of the project headers and cannot parse the C++20
// standard library behind them: every window header hides them from it.
#ifndef Q_MOC_RUN
#include "model/EditDescription.h"
#include "model/SlotFieldMap.h"
#endif

#include <QString>

namespace valgard {

// The byte map's field names in the interface's language. The model names
// a field in Japanese for the command line's dumps; the windows word it
// from its kind, element and roster array instead, with the same Japanese
// texts as the source of the translation.

// "キャラクタ 12 Lv", "ユニット 3 メンバー 2", "総資産", "未使用".
QString fieldLabel(const SlotField& field);
// The label with the byte's place in a field of several bytes: "総資産 (3/4)".
QString byteLabel(const SlotField& field, int r);

// The name of an undo step: "Lv の変更", "能力値の変更", "強くてニューゲーム".
QString changeName(const ChangeSubject& subject);

} // namespace valgard
