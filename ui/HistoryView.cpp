#include "ui/HistoryView.h"

#include "editor/SaveSession.h"
#include "ui/FieldText.h"

#include <QBoxLayout>
#include <QListWidget>

#include <algorithm>
#include <vector>

namespace valgard {

namespace {

// The history position a row stands for; rows without one (the typed
// value) commit only.
constexpr int kPositionRole = Qt::UserRole;

} // namespace

HistoryView::HistoryView(SaveSession& session, QWidget* parent) : QWidget(parent, Qt::Window), session_(session)
{
    setObjectName(QStringLiteral("HistoryView"));
    setWindowTitle(tr("履歴"));

    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("HistoryList"));
    list_->setAccessibleName(windowTitle());
    list_->setUniformItemSizes(true);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    // A click walks there at once; Enter does from the keyboard (arrows
    // only move the cursor, so that passing a row changes nothing).
    connect(list_, &QListWidget::itemClicked, this, &HistoryView::jump);
    connect(list_, &QListWidget::itemActivated, this, &HistoryView::jump);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    resize(280, 360);

    observer_ = session_.addObserver([this](const SessionChange&) { refresh(); });
}

HistoryView::~HistoryView() { session_.removeObserver(observer_); }

void HistoryView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Changes made while hidden were not read: read the history now.
    refresh();
}

void HistoryView::refresh()
{
    if (!isVisible())
        return;
    struct Row {
        QString text;
        int position; // -1: the typed value
        bool undone;
    };
    std::vector<Row> rows;
    int currentPosition = -1;
    if (session_.loaded()) {
        const EditHistory& history = session_.history();
        const auto clean = history.cleanPosition();
        const auto pending = session_.pendingChange();
        const std::size_t current = history.position();
        currentPosition = pending ? -1 : static_cast<int>(current);
        // Once the oldest steps are dropped, the first row is where the kept
        // history begins, not the file as opened.
        const QString first = history.droppedAny() ? tr("（これより前の手順は記録していません）") : tr("（開いた状態）");
        for (std::size_t p = 0; p <= history.count(); ++p) {
            QString text = p == 0 ? first : changeName(history.step(p - 1).subject);
            if (clean && *clean == p)
                text += tr("（保存済み）");
            rows.push_back({text, static_cast<int>(p), p > current});
            if (p == current && pending)
                rows.push_back({changeName(*pending) + tr("（入力中）"), -1, false});
        }
    }

    // Rows are changed in place, not built anew: the list keeps its scroll
    // position and a click's own row while it is being handled.
    const QSignalBlocker block(list_);
    while (list_->count() > static_cast<int>(rows.size()))
        delete list_->takeItem(list_->count() - 1);
    while (list_->count() < static_cast<int>(rows.size()))
        list_->addItem(new QListWidgetItem);
    const bool pending = std::any_of(rows.begin(), rows.end(), [](const Row& r) { return r.position < 0; });
    int currentRow = -1;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        QListWidgetItem* item = list_->item(static_cast<int>(i));
        const Row& row = rows[i];
        if (item->text() != row.text)
            item->setText(row.text);
        item->setData(kPositionRole, row.position);
        QFont font = list_->font();
        font.setItalic(row.undone);
        item->setFont(font);
        // A typed value goes before what could be redone: those steps go
        // once it is committed, and cannot be walked to.
        item->setFlags(row.undone && pending ? Qt::NoItemFlags : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        if (row.position == currentPosition)
            currentRow = static_cast<int>(i);
    }
    list_->setCurrentRow(currentRow);
    if (QListWidgetItem* item = list_->currentItem())
        list_->scrollToItem(item);
}

void HistoryView::jump(QListWidgetItem* item)
{
    if (!item || !(item->flags() & Qt::ItemIsEnabled))
        return;
    const int position = item->data(kPositionRole).toInt();
    if (position < 0)
        session_.commitPending();
    else
        session_.goTo(static_cast<std::size_t>(position));
    // A walk to where the history already is tells nothing: put the
    // cursor back on the current state.
    refresh();
}

} // namespace valgard
