#include "ui/Controls.h"

#include "ui/NumberField.h"
#include "vocab/VocabTexts.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>

namespace valgard {

namespace {

// Swallows presses on a list's viewport that hit no entry: the view would
// clear its selection there.
class EmptySpacePressFilter : public QObject {
public:
    explicit EmptySpacePressFilter(QListWidget* list) : QObject(list), list_(list) {}

    bool eventFilter(QObject*, QEvent* event) override
    {
        const auto type = event->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick)
            return false;
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        return !list_->indexAt(at).isValid();
    }

private:
    QListWidget* list_;
};

} // namespace

QString qtText(std::string_view text)
{
    // The blank entry is the one catalogue text that is the interface's own
    // word: English lists read "(empty)".
    static constexpr const char* blank = QT_TRANSLATE_NOOP("valgard::CatalogueText", "（空白）");
    static_assert(BlankText == std::string_view(blank));
    if (text == BlankText)
        return QCoreApplication::translate("valgard::CatalogueText", blank);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

void nameByCaption(QLabel* caption, QWidget* control)
{
    caption->setBuddy(control);
    if (qobject_cast<QAbstractItemView*>(control))
        control->setAccessibleName(caption->text());
}

QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption, const QRect& geometry)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    if (!geometry.isNull())
        button->setGeometry(geometry);
    button->setAutoDefault(false);
    return button;
}

NumberField* makeNumberField(QWidget* parent, const QString& name, std::int32_t max, const QRect& geometry)
{
    auto* field = new NumberField(parent);
    field->setObjectName(name);
    if (!geometry.isNull())
        field->setGeometry(geometry);
    field->setAlignment(Qt::AlignRight);
    field->setNumOnly(true);
    field->setMin(0);
    field->setMax(max);
    return field;
}

void setListCells(QListWidget* list, const QSize& cell)
{
    list->setFlow(QListView::TopToBottom);
    list->setWrapping(true);
    list->setUniformItemSizes(true);
    list->setSpacing(0);
    list->setGridSize(cell);
    // An entry as tall as its grid cell: the view lays out by the grid but
    // hit-tests by the entry's own size.
    for (int row = 0; row < list->count(); ++row)
        list->item(row)->setSizeHint(cell);
    list->viewport()->installEventFilter(new EmptySpacePressFilter(list));
}

} // namespace valgard
