#include "ui/RosterFilter.h"

#include "ui/Controls.h"

#include "editor/SaveSession.h"
#include "model/Roster.h"
#include "vocab/Catalogues.h"
#include "vocab/SearchFold.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>

#include <string>
#include <utility>

namespace valgard {

RosterFilter::RosterFilter(SaveSession& session, QListWidget& roster, QWidget& parent)
    : QObject(&parent), session_(session), roster_(roster)
{
    field_ = new QLineEdit(&parent);
    field_->setObjectName(QStringLiteral("RosterFilter"));
    field_->setPlaceholderText(tr("絞り込み"));
    field_->setAccessibleName(tr("絞り込み"));
    // A save file dragged onto the field is for the window to open, not a
    // path to filter by.
    field_->setAcceptDrops(false);
    addClearButton(field_, QStringLiteral("RosterFilterClear"));
    field_->installEventFilter(this);
    connect(field_, &QLineEdit::textChanged, this, &RosterFilter::apply);
}

void RosterFilter::apply()
{
    const std::string query = field_->text().toStdString();
    const bool loaded = session_.loaded();
    const CharacterForm& form = std::as_const(session_).characterForm();
    for (auto i : RosterIndex::all()) {
        QListWidgetItem* item = roster_.item(i.value());
        if (!item)
            continue;
        bool listed = query.empty();
        if (!listed && loaded) {
            // An absent character's class byte means nothing: only its name counts.
            const CharaRecord record = ReadChara(session_.slot(), i);
            listed = MatchesSearch(form.name(i), query)
                     || (record.present && MatchesSearch(FuncClass(record.classId), query));
        }
        // A character that is not listed cannot be the one a button acts
        // on; listed again, the current one is selected again.
        const bool wasHidden = item->isHidden();
        item->setHidden(!listed);
        if (item == roster_.currentItem() && wasHidden != !listed)
            item->setSelected(listed);
    }
}

bool RosterFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != field_ || event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Escape && !field_->text().isEmpty()) {
        field_->clear();
        return true;
    }
    if (key == Qt::Key_Down || key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Into the list, on the current character or else the first one listed.
        QListWidgetItem* current = roster_.currentItem();
        if (!current || current->isHidden()) {
            for (int row = 0; row < roster_.count(); ++row)
                if (!roster_.item(row)->isHidden()) {
                    roster_.setCurrentRow(row);
                    break;
                }
        }
        roster_.setFocus(Qt::TabFocusReason);
        return true;
    }
    return false;
}

} // namespace valgard
